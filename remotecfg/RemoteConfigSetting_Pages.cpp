// The pages of this build and the replies that fill and answer them. A page
// is offered when its row is here and its condition holds; the tree places
// it by id (100-199 network, 200-299 alarm, 300-399 media, 500-599 system).
// Rows stand in the order the pages are made and put into the stack.
#include "remotecfg/RemoteConfigTables.h"

#include "common/KorvaneEvent.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/DeviceConfigCmd.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/AL_IOInput_Widget.h"
#include "remotecfg/AL_MoveDetect_Widget.h"
#include "remotecfg/AL_SmartAnalyze_Widget.h"
#include "remotecfg/MD_PrivacyHide_Widget.h"
#include "remotecfg/MD_VideoCode_Widget.h"
#include "remotecfg/MD_VideoCollect_Widget.h"
#include "remotecfg/NW_Ethernet_Widget.h"
#include "remotecfg/NW_Meida_Widget.h"
#include "remotecfg/NW_NetWorkStatus_Widget.h"
#include "remotecfg/NW_Ptz_Widget.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "remotecfg/SY_Account_Widget.h"
#include "remotecfg/SY_ClockTime_Widget.h"
#include "remotecfg/SY_DevLanguage_Widget.h"
#include "remotecfg/SY_Log_Widget.h"
#include "remotecfg/SY_SystemMaintain_Widget.h"
#include "remotecfg/SY_TimeMaintain_Widget.h"
#include "remotecfg/SY_VersionInfor_Widget.h"

#include <QCoreApplication>

#include <cstring>

namespace {

using Page = RemoteConfigPageRow;
using Reply = RemoteConfigReplyRow;

// Factory for pages built from the dialog alone; of the page rows in this file and in
// addMediaPageRows, only the clock page receives the capability record, through makeClock.
template<class T> RemoteCfg_Widget *make(RemoteConfigSetting *dialog, const DevCapability *)
{
    return new T(dialog);
}

// The dialog asks for the cloud block as soon as the cloud host page exists,
// whether or not it is offered: the network status page reads it.
void requestCloudBlock(RemoteConfigSetting *dialog, RemoteCfg_Widget *)
{
    DeviceConfigCmd::instance()->getZKLocDVRConfig(dialog->loginHandle(), CMD_P2P_CONFIG);
}

// The refresh handlers ignore the reply text and number, since each page's onRefreshUI reads its
// values itself. The static_cast relies on the dialog passing the page built by the make entry of
// the row's page id.
void refreshStatus(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_NetWorkStatus_Widget *>(page)->onRefreshUI();
}

void refreshEthernet(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Ethernet_Widget *>(page)->onRefreshUI();
}

void refreshCloudHost(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Ptz_Widget *>(page)->onRefreshUI();
}

void refreshMediaStream(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Meida_Widget *>(page)->onRefreshUI();
}

// Runs on the device's answer to the Ethernet save. The row has no ReportSuccess flag: the outcome
// is told by the network-restart wait started here. An empty changedAddress means no new address
// is passed, so the operator gets no message to log the camera in elsewhere.
void ethernetSaved(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    dialog->startNetworkRestart(page, static_cast<NW_Ethernet_Widget *>(page)->changedAddress());
}

// Before the restart wait starts, the page is handed the cloud password now held in the shared
// configuration data. No new address is passed, so the wait ends without a move message.
void cloudHostSaved(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Ptz_Widget *>(page)->keepCloudPassword(
            RemoteConfigData::instance()->p2p.m_Passwd_P2PConfig);
    dialog->startNetworkRestart(page, QString());
}

// Unlike the Ethernet and cloud rows, this save's row also carries ReportSuccess, so the device's
// answer is reported as well as the restart wait being run.
void mediaStreamSaved(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    dialog->startNetworkRestart(page, QString());
}

void refreshInputAlarm(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<AL_IOInput_Widget *>(page)->onRefreshUI();
}

void refreshMotionAlarm(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<AL_MoveDetect_Widget *>(page)->onRefreshUI();
}

void refreshSmartAnalysis(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<AL_SmartAnalyze_Widget *>(page)->onRefreshUI();
}

// The clock page is the only page of these tables built with the capability record passed to the
// factories.
RemoteCfg_Widget *makeClock(RemoteConfigSetting *dialog, const DevCapability *capability)
{
    return new SY_ClockTime_Widget(dialog, capability);
}

// The system pages read their replies themselves: a reply they can use shows
// the page, one they cannot ends the wait with a message.
void shownIf(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, bool parsed)
{
    // A false parse does not show the page: replyUnusable ends the wait with a message at once
    // instead of leaving the wait page up until the time-out.
    if (parsed)
        dialog->showPage(page);
    else
        dialog->replyUnusable(page);
}

// The system reading rows carry neither Store nor ShowPage. Each parser reads the XML text itself,
// and its bool result alone decides through shownIf whether the page appears.
void parseAccounts(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *xml, int)
{
    shownIf(dialog, page, static_cast<SY_Account_Widget *>(page)->parseUserConfig(xml));
}

void parseClock(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *xml, int cmd)
{
    shownIf(dialog, page, static_cast<SY_ClockTime_Widget *>(page)->parseTimeConfig(xml, cmd));
}

void parseLanguage(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *xml, int)
{
    shownIf(dialog, page, static_cast<SY_DevLanguage_Widget *>(page)->parseMiscConfig(xml));
}

void parseLog(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *xml, int cmd)
{
    shownIf(dialog, page, static_cast<SY_Log_Widget *>(page)->parseSystemLogConfig(xml, cmd));
}

void parseMaintain(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *xml, int cmd)
{
    shownIf(dialog,
            page,
            static_cast<SY_TimeMaintain_Widget *>(page)->parseMaintainConfig(xml, cmd));
}

// Version Info has two reading rows, CMD_CTRL_VERSION_INFO and CMD_CTRL_SERIAL_NUMBER, both routed
// here. The number lets parseVersionInfo tell them apart, and each usable reply calls showPage
// again.
void parseVersion(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *xml, int cmd)
{
    shownIf(dialog, page, static_cast<SY_VersionInfor_Widget *>(page)->parseVersionInfo(xml, cmd));
}

// Video encode takes two replies. The capability-list row (Store only) calls onRefreshUI_1 and
// does not show the page. The code-settings row calls onRefreshUI_2 and carries ShowPage, so the
// page appears on that reply whether or not the list has arrived, unlike the audio encode page.
void videoEncodeCaps(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<MD_VideoCode_Widget *>(page)->onRefreshUI_1();
}

void videoEncodeValues(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<MD_VideoCode_Widget *>(page)->onRefreshUI_2();
}

// The camera tells its type unasked (after the network block): the video
// pages keep it.
void ipcTypeArrived(RemoteConfigSetting *dialog, RemoteCfg_Widget *, const char *, int)
{
    // page() gives null for a page that is not offered, and qobject_cast of null is null, so a
    // video page that is absent is skipped. Both pages get the same type value from the shared
    // data.
    if (auto *encode = qobject_cast<MD_VideoCode_Widget *>(dialog->page(302)))
        encode->setIpcType(RemoteConfigData::instance()->m_ipctype);
    if (auto *capture = qobject_cast<MD_VideoCollect_Widget *>(dialog->page(300)))
        capture->setIpcType(RemoteConfigData::instance()->m_ipctype);
}

void refreshVideoCapture(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *xml, int)
{
    auto *capture = static_cast<MD_VideoCollect_Widget *>(page);
    // A null reply counts as no advanced block. The flag is set before onRefreshUI so the refresh
    // sees the value for this reply.
    capture->setAdvancedBlockReceived(xml && std::strstr(xml, "<AdvacedMediaConfig") != nullptr);
    capture->onRefreshUI();
}

// The masks are drawn once the page is on screen with its preview started.
void privacyMasksLoaded(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    // postEvent only queues the event, so the page handles it from the event loop after this
    // handler has returned. Qt takes ownership of the event and deletes it after delivery.
    static_cast<MD_PrivacyHide_Widget *>(page)->onRefreshUI();
    QCoreApplication::postEvent(page, new KorvaneEvent(EVENT_MASK_AREAS_LOADED, 0));
}

void privacyMasksSaved(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    // After a saved mask setting the page reloads its masks itself. Its row also carries
    // ReportSuccess, so the device's answer is reported too.
    static_cast<MD_PrivacyHide_Widget *>(page)->reloadAfterSave();
}

RemoteConfigTables makeTables()
{
    RemoteConfigTables t;
    // Ethernet (101) stands before Network Status (100), because the stack follows this row order,
    // not the ids. In this list only the system pages lack HandCapability. System Maintain is the
    // one flagged ShownAtOnce: it has no reading row, only answers to its four controls.
    t.pages = {
            {101,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Ethernet Setup"),
             nullptr,
             &make<NW_Ethernet_Widget>,
             Page::HandCapability,
             nullptr},
            {100,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Network Status"),
             nullptr,
             &make<NW_NetWorkStatus_Widget>,
             Page::HandCapability,
             nullptr},
            {105,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Cloudhost Config"),
             &RemoteConfigConditions::cloudHost,
             &make<NW_Ptz_Widget>,
             Page::HandCapability,
             &requestCloudBlock},
            {108,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "MediaStream Setup"),
             nullptr,
             &make<NW_Meida_Widget>,
             Page::HandCapability,
             nullptr},
            {200,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Smart Analyze"),
             &RemoteConfigConditions::smartAnalysis,
             &make<AL_SmartAnalyze_Widget>,
             Page::HandCapability,
             nullptr},
            {201,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "IO Input Alarm"),
             &RemoteConfigConditions::inputAlarm,
             &make<AL_IOInput_Widget>,
             Page::HandCapability,
             nullptr},
            {202,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Motion Alarm"),
             nullptr,
             &make<AL_MoveDetect_Widget>,
             Page::HandCapability,
             nullptr},
            {300,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Video Capture"),
             nullptr,
             &make<MD_VideoCollect_Widget>,
             Page::HandCapability,
             nullptr},
            {302,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Video Encode"),
             nullptr,
             &make<MD_VideoCode_Widget>,
             Page::HandCapability,
             nullptr},
            {307,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Privacy Mask"),
             &RemoteConfigConditions::privacyMask,
             &make<MD_PrivacyHide_Widget>,
             Page::HandCapability,
             nullptr},
            {500,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Account manage "),
             nullptr,
             &make<SY_Account_Widget>,
             0,
             nullptr},
            {501,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Time Setup"),
             nullptr,
             &makeClock,
             0,
             nullptr},
            {502,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Devices Language"),
             nullptr,
             &make<SY_DevLanguage_Widget>,
             0,
             nullptr},
            {503,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Log Setup"),
             &RemoteConfigConditions::deviceLog,
             &make<SY_Log_Widget>,
             0,
             nullptr},
            {504,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "System Maintain"),
             nullptr,
             &make<SY_SystemMaintain_Widget>,
             Page::ShownAtOnce,
             nullptr},
            {505,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Regular Maintain"),
             nullptr,
             &make<SY_TimeMaintain_Widget>,
             0,
             nullptr},
            {506,
             QT_TRANSLATE_NOOP("RemoteConfigSetting", "Version Info"),
             nullptr,
             &make<SY_VersionInfor_Widget>,
             0,
             nullptr},
    };
    // Page id 0 marks rows of no page (the camera type and the record block). Some numbers serve
    // several pages: CMD_MEDIA_CODE_CONFIG for 300 and 302, CMD_ALARM_CONFIG for 201 and 202, and
    // CMD_CTRL_MEDIA_CAPABILITY for 302 here and 305 in the media rows. The page id tells these
    // rows apart.
    t.replies = {
            {CMD_LAN_CONFIG, 101, Reply::Store | Reply::ShowPage, &refreshEthernet},
            {CMD_P2P_CONFIG, 105, Reply::Store | Reply::ShowPage, &refreshCloudHost},
            {CMD_SET_LAN_CONFIG, 101, Reply::SetAnswer, &ethernetSaved},
            {CMD_SET_P2P_CONFIG, 105, Reply::SetAnswer, &cloudHostSaved},
            {CMD_MEDIA_STREAM_CONFIG, 108, Reply::Store | Reply::ShowPage, &refreshMediaStream},
            {CMD_SET_MEDIA_STREAM_CONFIG,
             108,
             Reply::SetAnswer | Reply::ReportSuccess,
             &mediaStreamSaved},
            {CMD_CTRL_NETWORK_STATUS, 100, Reply::Store | Reply::ShowPage, &refreshStatus},
            {CMD_CTRL_MEDIA_CAPABILITY, 302, Reply::Store, &videoEncodeCaps},
            {CMD_MEDIA_CODE_CONFIG,
             302,
             Reply::Store | Reply::ShowPage | Reply::StartPreview,
             &videoEncodeValues},
            {CMD_SET_VIDEO_ENCODE_CONFIG, 302, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_IPC_TYPE, 0, Reply::Store, &ipcTypeArrived},
            {CMD_MEDIA_CODE_CONFIG,
             300,
             Reply::Store | Reply::ShowPage | Reply::StartPreview,
             &refreshVideoCapture},
            {CMD_SET_VIDEO_CAPTURE_CONFIG,
             300,
             Reply::SetAnswer | Reply::ReportSuccess | Reply::SuccessWords,
             nullptr},
            {CMD_CTRL_DAY_NIGHT_MODE,
             300,
             Reply::SetAnswer | Reply::ReportSuccess | Reply::SuccessWords,
             nullptr},
            {CMD_MEDIA_CONFIG_BASE,
             307,
             Reply::Store | Reply::ShowPage | Reply::StartPreview,
             &privacyMasksLoaded},
            {CMD_SET_MASK_CONFIG, 307, Reply::SetAnswer | Reply::ReportSuccess, &privacyMasksSaved},
            {CMD_SMART_CONFIG,
             200,
             Reply::Store | Reply::ShowPage | Reply::StartPreview,
             &refreshSmartAnalysis},
            {CMD_SET_SMART_CONFIG, 200, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            // The alarm pages ask for the record block too: it is only stored.
            {CMD_RECORD_CONFIG, 0, Reply::Store, nullptr},
            {CMD_ALARM_CONFIG, 201, Reply::Store | Reply::ShowPage, &refreshInputAlarm},
            {CMD_SET_INPUT_ALARM, 201, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_ALARM_CONFIG,
             202,
             Reply::Store | Reply::ShowPage | Reply::StartPreview,
             &refreshMotionAlarm},
            {CMD_SET_MOTION_DETECT_ALARM, 202, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
            {CMD_USER_CONFIG, 500, 0, &parseAccounts},
            {CMD_SET_USER_CONFIG, 500, Reply::SetAnswer, nullptr},
            {CMD_TIME_CONFIG, 501, 0, &parseClock},
            {CMD_CTRL_SET_TIME, 501, Reply::SetAnswer, nullptr},
            {CMD_SET_TIME_CONFIG, 501, Reply::SetAnswer, nullptr},
            {CMD_MISC_CONFIG, 502, 0, &parseLanguage},
            {CMD_SET_MISC_CONFIG, 502, Reply::SetAnswer, nullptr},
            {CMD_SYSTEM_LOG_CONFIG, 503, 0, &parseLog},
            {CMD_SET_SYSTEM_LOG_CONFIG, 503, Reply::SetAnswer, nullptr},
            {CMD_CTRL_SIMPLE_RECOVERY, 504, Reply::SetAnswer, nullptr},
            {CMD_CTRL_RESTORE_DEFAULT, 504, Reply::SetAnswer, nullptr},
            {CMD_CTRL_HARDWARE_DEFAULT, 504, Reply::SetAnswer, nullptr},
            {CMD_CTRL_REBOOT, 504, Reply::SetAnswer, nullptr},
            {CMD_MAINTAIN_CONFIG, 505, 0, &parseMaintain},
            {CMD_SET_MAINTAIN_CONFIG, 505, Reply::SetAnswer, nullptr},
            {CMD_CTRL_VERSION_INFO, 506, 0, &parseVersion},
            {CMD_CTRL_SERIAL_NUMBER, 506, 0, &parseVersion},
    };
    // Appended after this function's own rows, so the media pages 301 and 303-308 are made and
    // stacked after the system pages.
    addMediaPageRows(t);
    return t;
}

} // namespace

const RemoteConfigTables &remoteConfigTables()
{
    // A function-local static: it is built on the first call, initialised only once even if
    // several threads call at the same time, and kept until the program ends. The returned
    // reference therefore stays valid, which meets the dialog's requirement that its tables
    // outlive it.
    static const RemoteConfigTables tables = makeTables();
    return tables;
}
