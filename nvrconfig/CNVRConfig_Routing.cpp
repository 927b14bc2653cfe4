// The reply router: which page parses which reply, and whose replies count.
#include "nvrconfig/CNVRConfig.h"

#include "device/CallbackRecords.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"
#include "nvrconfig/NvrConfigPage.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrReplyWait.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSynCnfMaintainSetting.h"
#include "nvrconfig/QSysCnfEthernetSetting.h"
#include "nvrconfig/QSysCnfGeneralSetting.h"
#include "nvrconfig/QSysCnfPeripheralSetting.h"
#include "nvrconfig/QSysCnfPreviewSetting.h"
#include "nvrconfig/QSysCnfStreamSetting.h"
#include "nvrconfig/QSysCnfSystemInfo.h"
#include "nvrconfig/QSysCnfTimeSetting.h"
#include "nvrconfig/QSysCnfUserSetting.h"

#include <QShowEvent>

#include <cstring>

struct CNVRConfig::Route
{
    int type; // the whole type word: a failure or any bit above the number matches no row
    int item; // the item whose page parses it
    int (*parse)(QWidget *page, const char *xml);
};

namespace {

template<class Page, int (Page::*Parse)(const char *)> int parseWith(QWidget *page, const char *xml)
{
    auto *p = qobject_cast<Page *>(page);
    return p ? (p->*Parse)(xml) : -1;
}

} // namespace

const CNVRConfig::Route *CNVRConfig::routeOf(int type)
{
    static const Route routes[] = {
            {CMD_NVR_GENERAL_CONFIG,
             1,
             &parseWith<QSysCnfGeneralSetting, &QSysCnfGeneralSetting::parseGeneralConfig>},
            {CMD_NVR_USER_CONFIG,
             2,
             &parseWith<QSysCnfUserSetting, &QSysCnfUserSetting::parseUserConfig>},
            {CMD_NVR_LAN_CONFIG,
             8,
             &parseWith<QSysCnfEthernetSetting, &QSysCnfEthernetSetting::parseLANConfig>},
            {CMD_NVR_CLOUD_CONFIG,
             8,
             &parseWith<QSysCnfEthernetSetting, &QSysCnfEthernetSetting::parseCloudConfig>},
            {CMD_NVR_SYSTEM_INFO,
             12,
             &parseWith<QSysCnfSystemInfo, &QSysCnfSystemInfo::parseDeviceInfo>},
            {CMD_NVR_DEVICE_INFO,
             12,
             &parseWith<QSysCnfSystemInfo, &QSysCnfSystemInfo::parseDeviceIdentify>},
            {CMD_NVR_TIME_CONFIG,
             3,
             &parseWith<QSysCnfTimeSetting, &QSysCnfTimeSetting::parseTimeConfig>},
            {CMD_NVR_MAINTAIN_CONFIG,
             13,
             &parseWith<QSynCnfMaintainSetting, &QSynCnfMaintainSetting::parseMaintainConfig>},
            {CMD_NVR_DISK_LIST,
             15,
             &parseWith<QSysCnfPeripheralSetting, &QSysCnfPeripheralSetting::parseHddInfo>},
            {CMD_NVR_STORAGE_POLICY,
             15,
             &parseWith<QSysCnfPeripheralSetting, &QSysCnfPeripheralSetting::parseStoragePolicy>},
            {CMD_NVR_CHANNEL_CAPABILITY,
             5,
             &parseWith<QSysCnfStreamSetting, &QSysCnfStreamSetting::parseChannelCapability>},
            {CMD_NVR_ENCODE_CONFIG,
             5,
             &parseWith<QSysCnfStreamSetting, &QSysCnfStreamSetting::parseEncodeConfig>},
            {CMD_NVR_OSD_CONFIG,
             6,
             &parseWith<QSysCnfPreviewSetting, &QSysCnfPreviewSetting::parseOsdConfig>},
    };
    for (const Route &r : routes) {
        if (r.type == type)
            return &r;
    }
    return nullptr;
}

bool CNVRConfig::isFromCurrentDevice(const char *xml, int type, int loginHandle) const
{
    if (!m_device)
        return false;
    if (type == CMD_NVR_DEVICE_INFO) {
        // The platform's answer names its recorder only inside the text,
        // read from where the page reads it.
        const char *param = std::strstr(xml, "<RESPONSE_PARAM");
        NvrXmlElement e;
        if (!param || !NvrReplyReader::readFlat(param, &e))
            return false;
        const std::string *id = e.attribute("CloudID");
        return id && !id->empty() && *id == m_device->address;
    }
    return loginHandle > 0 && loginHandle == m_device->loginHandle;
}

void CNVRConfig::showEvent(QShowEvent *event)
{
    // The recorder may change while the dialog is shown: every device's
    // replies, sorted by dispatchResponse. A minimised dialog keeps them.
    replyroute::claim(this, replyroute::kAnyHandle, {}, [this](const DeviceMessageRecord &reply) {
        if (isVisible())
            dispatchResponse(reply.text(), reply.type, reply.loginHandle);
    });
    DropShadowWidget::showEvent(event);
}

int CNVRConfig::dispatchResponse(const char *xml, int type, int loginHandle)
{
    if (type != CMD_NVR_DEVICE_INFO && m_resultBox->offerReply(loginHandle, type))
        return 0;
    if (isFailureReply(type)) {
        // A request of the page on show refused: the page says so.
        if (m_device && loginHandle > 0 && loginHandle == m_device->loginHandle)
            m_replyWait->replyRefused(commandOfReply(type));
        return -1;
    }
    const Route *route = routeOf(type);
    if (!route || !isFromCurrentDevice(xml ? xml : "", type, loginHandle))
        return -1;
    QWidget *page = pageOfItem(route->item);
    if (!page)
        return -1;
    const int parsed = xml ? route->parse(page, xml) : -1;
    m_replyWait->replyRead(type, parsed >= 0);
    return parsed;
}

void CNVRConfig::takeBackFailedReply(int replyType)
{
    // What the page shows of an earlier reply is not left for Apply to send
    // as the recorder's, as if this one had been read.
    const Route *route = routeOf(replyType);
    const int slot = route ? slotOfItem(route->item) : -1;
    if (slot < 0 || !m_pageHooks[size_t(slot)])
        return;
    m_pageHooks[size_t(slot)]->replyFailed(replyType);
    if (replyType == CMD_NVR_CLOUD_CONFIG)
        updatePairingCode();
}
