// Hover-driven navigation entry of the settings dialogs: a text in a box of
// four one-pixel edge lines. Entering it posts a KorvaneEvent carrying its
// number to its owner (the parent given at construction):
// EVENT_CONFIG_CATEGORY_ENTER for category numbers (0, 4, 7, 9, 11, 14),
// EVENT_CONFIG_ITEM_ENTER for item numbers (1-3, 5, 6, 8, 10, 12, 13, 15-17),
// nothing for any other number; in every case the text turns orange at 12
// point until the owner sets a colour again. The owner draws the selection
// through the colour and edge operations. GUI thread only.
#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class QSysConfigLabel;
}

class QSysConfigLabel : public QWidget
{
    Q_OBJECT
public:
    // The two extra texts are kept with the label and read by nobody.
    QSysConfigLabel(int index,
                    const QString &text,
                    const QString &text2,
                    const QString &text3,
                    QWidget *owner);
    ~QSysConfigLabel() override;

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    QString text() const { return m_texts[0]; }
    void setText(const QString &text);

    // Places the label, lays out its lines and text box, and draws only the
    // right edge black (the owner usually draws its own edges next).
    void setLabelGeometry(int x, int y, int width, int height);
    // Lines on the label's edges, the text box inside them.
    void layoutBorderLines();
    // Per edge: black (0, 0, 0) when set, white when clear.
    void setBorderLines(bool left, bool top, bool right, bool bottom);
    // Per edge: black when set, the label's own grey (235, 235, 235) when clear.
    void setBorderLinesGrey(bool left, bool top, bool right, bool bottom);
    // The text colour, with the font "Timers", 10 point, bold.
    void setTextColor(const QColor &color);

    // Event type posted on enter for a number, 0 for none.
    static int enterEventType(int index);

    QLabel *textLabel() const;
    QLabel *leftLine() const;
    QLabel *topLine() const;
    QLabel *rightLine() const;
    QLabel *bottomLine() const;

protected:
    void enterEvent(QEvent *event) override;

private:
    static void fillLine(QLabel *line, const QColor &color);
    void setTextLook(const QColor &color, int pointSize);

    std::unique_ptr<Ui::QSysConfigLabel> ui;
    int m_index = -1;           // GUI thread only
    QString m_texts[3];         // the text and the two extra texts
    QWidget *m_owner = nullptr; // receives the enter events; the parent at construction
};
