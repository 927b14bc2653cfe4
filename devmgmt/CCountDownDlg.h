// The modal count-down shown while the LAN search runs: counts from 10 once a
// second and accepts itself at 0; its close button rejects it. It neither
// starts nor stops the search.
#pragma once

#include "widgets/DropShadowWidget.h"

class QLabel;
class QPushButton;

class CCountDownDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit CCountDownDlg(QWidget *parent = nullptr);
    ~CCountDownDlg() override;

    int secondsLeft() const { return m_secondsLeft; }
    QPushButton *closeButton() const { return m_btnClose; }

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private slots:
    void onBtnCloseClicked();

private:
    void updateText();

    int m_secondsLeft = 10;
    int m_timer = 0;
    QLabel *m_lblText = nullptr;     // child
    QPushButton *m_btnClose = nullptr; // child
};
