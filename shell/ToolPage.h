// One tab of the main window's title band: a 40 x 40 icon over a caption.
// A left click posts EVENT_SWITCH_PAGE with the tab's index to the main window.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class ToolPage;
}
class MainWindow;
class QLabel;

class ToolPage : public QWidget
{
    Q_OBJECT
public:
    // owner is the parent and the receiver of the tab's events; the caption and
    // icon follow index and g_loginType.
    ToolPage(int index, QWidget *owner);
    ~ToolPage() override;

    void layoutLabels();
    void setSelected(bool selected);

    int index() const { return m_index; }
    QString imageName() const { return m_imageName; }
    QLabel *captionLabel() const;
    QLabel *imageLabel() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void initByIndex();

    std::unique_ptr<Ui::ToolPage> ui;
    int m_index = 0;            // immutable
    QWidget *m_owner = nullptr; // immutable
    QString m_imageName;        // immutable after construction
};
