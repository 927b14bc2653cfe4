// Item 13 "Maintain" of the NVR settings: the recorder's automatic reboot
// (off, every day or one weekday, at an hour and minute), read with system
// control 3020 and saved with system control 3025. GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class QSynCnfMaintainSetting;
}

class QSynCnfMaintainSetting : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    QSynCnfMaintainSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSynCnfMaintainSetting() override;

    void layoutWidgets() override;
    void clearForDevice() override;
    void replyFailed(int) override { clearForDevice(); }
    // Reply 3020; 0 when read, -1 when ignored.
    int parseMaintainConfig(const char *xml);

    Ui::QSynCnfMaintainSetting *form() const { return ui.get(); }

public slots:
    void onSaveBtnClicked();

private:
    void resetControls();
    void applyTime(const std::string &text);

    std::unique_ptr<Ui::QSynCnfMaintainSetting> ui;
    int m_item = 0;
    bool m_replyRead = false; // a reply of the current recorder has filled the page
};
