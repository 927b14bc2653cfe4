// Hover-driven navigation label of the settings dialogs: a text with four
// one-pixel edge lines. Entering it posts a KorvaneEvent with its index to its
// parent: EVENT_CONFIG_CATEGORY_ENTER for category labels (0, 4, 7, 9, 11, 14),
// EVENT_CONFIG_ITEM_ENTER for item labels (1-3, 5, 6, 8, 10, 12, 13, 15-17).
#pragma once

#include <QWidget>

class QLabel;

class QSysConfigLabel : public QWidget
{
    Q_OBJECT
public:
    QSysConfigLabel(int index, const QString &text, const QString &text2, const QString &text3,
                    QWidget *parent);

    int index() const { return m_index; }
    // Places the label and its edge lines; bottom line black for category
    // labels, right line black, the other lines white.
    void setLabelGeometry(int x, int y, int width, int height);
    // true: black (0, 0, 0); false: light grey (235, 235, 235).
    void setBorderLinesGrey(bool left, bool top, bool right, bool bottom);
    void setTextColor(const QColor &color);

    // Event type posted on enter for an index, 0 for none.
    static int enterEventType(int index);

    QLabel *textLabel() const { return m_text; }
    QWidget *leftLine() const { return m_left; }
    QWidget *topLine() const { return m_top; }
    QWidget *rightLine() const { return m_right; }
    QWidget *bottomLine() const { return m_bottom; }

protected:
    void enterEvent(QEvent *event) override;

private:
    static void colourLine(QWidget *line, const QColor &color);

    int m_index = -1;          // immutable
    QString m_texts[3];        // immutable
    QLabel *m_text = nullptr;  // child
    QWidget *m_left = nullptr; // children: the four edge lines
    QWidget *m_top = nullptr;
    QWidget *m_right = nullptr;
    QWidget *m_bottom = nullptr;
};
