// The row of buttons under the video grid: twelve layout buttons, full
// screen and stop all. The buttons post KorvaneEvents to the live-view page;
// only the stop button calls the grid and the device list directly.
// GUI thread only.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class MainViewConsoleForm;
}
class MainView;
class QPushButton;

class MainViewConsoleForm : public QWidget
{
    Q_OBJECT
public:
    explicit MainViewConsoleForm(MainView *page);
    ~MainViewConsoleForm() override;

    // 32 x 32 buttons at y 3: full screen and stop on the left, the layouts
    // right-aligned in steps of 36 pixels.
    void layoutButtons();
    // Marks the button of the grid's layout as the active one (checked).
    void showActiveLayout(int count);

    // The button of a layout count (1 ... 64), or of "full", "stop",
    // "patrol", "record"; null for anything else.
    QPushButton *layoutButton(int count) const;
    QPushButton *fullButton() const;
    QPushButton *stopButton() const;
    QPushButton *patrolButton() const;
    QPushButton *recordButton() const;

private slots:
    void on_m_btn1_clicked();
    void on_m_btn4_clicked();
    void on_m_btn6_clicked();
    void on_m_btn8_clicked();
    void on_m_btn9_clicked();
    void on_m_btn10_clicked();
    void on_m_btn13_clicked();
    void on_m_btn16_clicked();
    void on_m_btn25_clicked();
    void on_m_btn36_clicked();
    void on_m_btn49_clicked();
    void on_m_btn64_clicked();
    void on_m_btnFull_clicked();
    void on_m_btnStop_clicked();

private:
    void postLayout(int count);

    std::unique_ptr<Ui::MainViewConsoleForm> ui;
    MainView *m_page = nullptr; // the parent, receiver of the events
};
