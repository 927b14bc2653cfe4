// Item 1 "General" of the NVR settings: transparency, device ID, screen
// resolution and the start-up wizard of the recorder, from its
// GeneralConfig block (reply 2500) and saved with 2520. The language is not
// shown; it goes back as the recorder sent it. GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QByteArray>
#include <QWidget>

#include <memory>

namespace Ui {
class QSysCnfGeneralSetting;
}

class QSysCnfGeneralSetting : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    QSysCnfGeneralSetting(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfGeneralSetting() override;

    void layoutWidgets() override;
    void clearForDevice() override;
    void replyFailed(int) override { clearForDevice(); }
    // Reply 2500; 0 when read, -1 when ignored (no recorder, not a flat
    // element).
    int parseGeneralConfig(const char *xml);

    Ui::QSysCnfGeneralSetting *form() const { return ui.get(); }

public slots:
    void onSaveBtnClicked();

private:
    void rebuildResolutionList(const QString &list);
    void selectCurrentResolution();

    std::unique_ptr<Ui::QSysCnfGeneralSetting> ui;
    int m_item = 0;
    QByteArray m_language;    // the recorder's Language, sent back unchanged
    QString m_resolution;     // the last Resolution received
    bool m_replyRead = false; // a reply of the current recorder has filled the page
};
