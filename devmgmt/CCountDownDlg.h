// The modal count-down shown while the first-run LAN search runs: from 10
// once a second ("Searching devices, please wait....." and the seconds
// left), accepting itself at 0; its close button rejects it. It neither
// starts nor stops the search. GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class CCountDownDlg;
}

class QTimer;

class CCountDownDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit CCountDownDlg(QWidget *parent = nullptr);
    ~CCountDownDlg() override;

    int secondsLeft() const { return m_remaining; }
    Ui::CCountDownDlg *form() const { return ui.get(); }
    // Tick interval (tests shorten it).
    void setIntervalMs(int ms);

private slots:
    void OnTimeCountTimer();
    void onbtnCloseclicked();

private:
    std::unique_ptr<Ui::CCountDownDlg> ui;
    QTimer *m_timer = nullptr; // child
    int m_remaining = 10;
};
