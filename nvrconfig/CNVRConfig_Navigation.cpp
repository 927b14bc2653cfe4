// The hover navigation: categories, items, and the requests an item sends
// when it opens.
#include "nvrconfig/CNVRConfig.h"

#include "common/Globals.h"
#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DeviceConfigCmd.h"
#include "device/LiveDevice.h"
#include "nvrconfig/NvrChannelPage.h"
#include "nvrconfig/NvrReplyWait.h"
#include "nvrconfig/QSysCnfUserSetting.h"
#include "widgets/QSysConfigLabel.h"

#include <QTimer>

namespace {

const QColor kGreen(28, 169, 54);
const QColor kOrange(236, 108, 0);

// Black edges (left, top, right, bottom) of a selected and of another label.
struct Edges
{
    bool left, top, right, bottom;
};
constexpr Edges kSelectedCategory{true, true, true, false};
constexpr Edges kOtherCategory{false, false, false, true};
constexpr Edges kSelectedItem{true, true, false, true};
constexpr Edges kOtherItem{false, false, true, false};

void drawLabel(QSysConfigLabel *label,
               bool selected,
               const Edges &selectedEdges,
               const Edges &otherEdges)
{
    const Edges &e = selected ? selectedEdges : otherEdges;
    label->setBorderLines(e.left, e.top, e.right, e.bottom);
    label->setTextColor(selected ? kOrange : kGreen);
}

enum RequestKind {
    GetBlock,      // the library's get
    SystemControl, // a system control with a parameter text
    DeviceInfo,    // 1012 by cloud identifier under platform log-in, else system control 3000
};

struct ItemRequest
{
    int command;
    RequestKind kind;
    const char *param;
    int gapMs; // after the request before it
};

// What each item asks the recorder for when it opens, in order. The gap
// keeps the second request 50 ms behind the first without stopping the GUI
// thread.
struct ItemRequests
{
    int item;
    ItemRequest requests[2];
    int count;
};
const ItemRequests kItemRequests[] = {
        {1, {{CMD_NVR_GENERAL_CONFIG, GetBlock, nullptr, 0}}, 1},
        {2, {{CMD_NVR_USER_CONFIG, GetBlock, nullptr, 0}}, 1},
        {3, {{CMD_NVR_TIME_CONFIG, GetBlock, nullptr, 0}}, 1},
        {8, {{CMD_NVR_LAN_CONFIG, GetBlock, nullptr, 0}}, 1},
        {10, {{CMD_NVR_RECORD_PLAN, GetBlock, nullptr, 0}}, 1},
        {12,
         {{CMD_NVR_CLOUD_CONFIG, GetBlock, nullptr, 0}, {CMD_NVR_SYSTEM_INFO, DeviceInfo, "", 50}},
         2},
        {13, {{CMD_NVR_MAINTAIN_CONFIG, SystemControl, "", 0}}, 1},
        {15,
         {{CMD_NVR_DISK_LIST, SystemControl, " ", 0},
          {CMD_NVR_STORAGE_POLICY, GetBlock, nullptr, 50}},
         2},
};

const ItemRequests *requestsOf(int item)
{
    for (const ItemRequests &r : kItemRequests) {
        if (r.item == item)
            return &r;
    }
    return nullptr;
}

} // namespace

void CNVRConfig::changeCategory(int category)
{
    if (category == m_category)
        return;
    m_category = category;
    highlightCategory(category);
    showItemLabels(category);
    const QVector<ConfigNavItem> &items = itemsOf(category);
    const int item = items.isEmpty() ? category : items.first().number;
    highlightItem(item);
    openItemPage(item);
}

void CNVRConfig::highlightCategory(int category)
{
    if (!isCategory(category))
        return;
    for (QSysConfigLabel *label : m_categoryLabels)
        drawLabel(label, label->index() == category, kSelectedCategory, kOtherCategory);
}

void CNVRConfig::showItemLabels(int category)
{
    if (!isCategory(category))
        return;
    const QVector<ConfigNavItem> &items = itemsOf(category);
    for (int i = 0; i < kItemLabels; ++i) {
        QSysConfigLabel *label = m_itemLabels[size_t(i)];
        if (i < items.size()) {
            label->setText(items[i].text);
            label->setIndex(items[i].number);
            label->show();
        } else {
            label->hide();
        }
    }
}

void CNVRConfig::highlightItem(int item)
{
    const QVector<ConfigNavItem> &items = itemsOf(m_category);
    for (int i = 0; i < items.size() && i < kItemLabels; ++i)
        drawLabel(m_itemLabels[size_t(i)], items[i].number == item, kSelectedItem, kOtherItem);
}

void CNVRConfig::openItemPage(int item)
{
    m_item = item;
    // What the page shown before waited for no longer counts.
    m_replyWait->clear();
    for (QWidget *page : m_pages) {
        if (page)
            page->hide();
    }
    if (m_device)
        sendItemRequests(item);
    if (item == 2) {
        if (auto *users = page<QSysCnfUserSetting>())
            users->setButtonsEnabled(true);
    }
    if (QWidget *page = pageOfItem(item))
        page->show();
    // The channel pages ask for their channel themselves once shown.
    if (auto *channelPage = qobject_cast<NvrChannelPage *>(pageOfItem(item)))
        channelPage->setDeviceInfo(m_device, m_channel);
}

void CNVRConfig::sendItemRequests(int item)
{
    const ItemRequests *r = requestsOf(item);
    if (!r)
        return;
    int dueMs = 0;
    for (int i = 0; i < r->count; ++i) {
        const ItemRequest q = r->requests[i];
        dueMs += q.gapMs;
        if (dueMs == 0) {
            sendRequest(q.command, q.kind, q.param);
            continue;
        }
        const quint64 generation = m_deviceGeneration;
        ++m_requestsDue;
        QTimer::singleShot(dueMs, this, [this, generation, q] {
            --m_requestsDue;
            // The recorder is still the one the first request went to.
            if (generation == m_deviceGeneration && m_device)
                sendRequest(q.command, q.kind, q.param);
        });
    }
}

void CNVRConfig::sendRequest(int command, int kind, const char *param)
{
    DeviceConfigCmd *cmd = DeviceConfigCmd::instance();
    const int handle = m_device->loginHandle;
    int result = 0;
    int replyType = command;
    switch (kind) {
    case GetBlock:
        result = cmd->getZKLocDVRConfig(handle, command);
        break;
    case SystemControl:
        result = cmd->getNetDVRSystemControl(handle, command, 0, param);
        break;
    case DeviceInfo:
        if (g_loginType == 1) {
            result = cmd->sendCommandById(
                    m_device->address, CMD_CTRL_VERSION_INFO, "<REQUEST_PARAM ChannelId=\"\"/>");
            replyType = CMD_NVR_DEVICE_INFO; // the platform's answer, handed on as 3030
        } else {
            result = cmd->getNetDVRSystemControl(handle, CMD_NVR_SYSTEM_INFO, 0, "");
        }
        break;
    default:
        break;
    }
    if (result < 0)
        qCDebug(lcNvrConfig, "request %d not sent (%d)", command, result);
    // Only a reply some page reads is waited for (the record plan's is not).
    if (routeOf(replyType))
        m_replyWait->expect(replyType, result);
}
