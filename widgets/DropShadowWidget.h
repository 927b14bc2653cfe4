// Base of the client's frameless dialogs: light grey, a title strip image
// across the top, dragged by the mouse anywhere on its own surface.
#pragma once

#include <QDialog>
#include <QPoint>

class DropShadowWidget : public QDialog
{
    Q_OBJECT
public:
    explicit DropShadowWidget(QWidget *parent = nullptr);
    ~DropShadowWidget() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_dragging = false; // GUI thread only
    QPoint m_dragOffset;     // screen position minus dialog position at the press
};
