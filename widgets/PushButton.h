// A push button painted from skin images: "<base>.png" normally,
// "<base>A.png" under the mouse and while pressed, its caption centred on top.
#pragma once

#include <QPushButton>

class PushButton : public QPushButton
{
    Q_OBJECT
public:
    enum Look { Normal = 0, Hover = 1, Pressed = 2 };

    explicit PushButton(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    // Keeps the image base path (no extension) and fixes the button's size to
    // the image at exactly that path (0 x 0 when none).
    void setSkinImage(const QString &basePath);

    int look() const { return m_look; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_look = Normal;    // GUI thread only
    bool m_pressed = false; // left press not yet released inside
    QString m_imageBase;
    QString m_caption;
};
