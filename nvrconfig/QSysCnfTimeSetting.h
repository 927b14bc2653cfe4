// Item 3 "Time" of the NVR settings: the recorder's clock, date format,
// time zone and daylight-saving rule, from its TimeConfig block (reply
// 2505) and saved with 2525. The shown clock runs on from the recorder's
// answer until the operator edits it, so a save sends the recorder's own
// time (or the edited one), never the moment the page was filled. GUI
// thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class QComboBox;
class QTimeEdit;
class QTimer;

namespace Ui {
class QSysCnfTimeSetting;
}

class QSysCnfTimeSetting : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    QSysCnfTimeSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfTimeSetting() override;

    void layoutWidgets() override;
    void clearForDevice() override;
    void replyFailed(int) override { clearForDevice(); }
    // Reply 2505; 0 when read, -1 when ignored.
    int parseTimeConfig(const char *xml);
    // A daylight-saving rule "month:order:weekday:hour:minute".
    void setDSTStartTime(const char *text);
    void setDSTEndTime(const char *text);

    Ui::QSysCnfTimeSetting *form() const { return ui.get(); }

private slots:
    void DSTstateChanged(int state);
    void onSaveBtnClicked();
    void onSystemTimeChanged();
    void tickClock();

private:
    void resetControls();
    void setDSTRule(
            const char *text, QComboBox *month, QComboBox *order, QComboBox *week, QTimeEdit *time);
    void showSystemTime(const QDateTime &time);

    std::unique_ptr<Ui::QSysCnfTimeSetting> ui;
    int m_item = 0;
    QTimer *m_clock = nullptr;  // child: moves the shown time on
    QDateTime m_deviceTime;     // the recorder's time in its last reply; invalid before
    QElapsedTimer m_sinceReply; // since that reply
    bool m_timeEdited = false;  // the operator changed the shown time since
    bool m_settingTime = false; // the page itself is changing the shown time
    bool m_replyRead = false;   // a reply of the current recorder has filled the page
};
