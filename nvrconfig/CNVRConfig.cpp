// Construction, layout, the current recorder and the label events.
#include "nvrconfig/CNVRConfig.h"

#include "common/KorvaneEvent.h"
#include "device/LiveDevice.h"
#include "device/ReplyRoute.h"
#include "nvrconfig/NvrConfigPage.h"
#include "nvrconfig/NvrReplyWait.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QEthernetCloudPwSet.h"
#include "nvrconfig/QSynCnfMaintainSetting.h"
#include "nvrconfig/QSysCnfEthernetSetting.h"
#include "nvrconfig/QSysCnfGeneralSetting.h"
#include "nvrconfig/QSysCnfPeripheralSetting.h"
#include "nvrconfig/QSysCnfPreviewSetting.h"
#include "nvrconfig/QSysCnfRecordPlan.h"
#include "nvrconfig/QSysCnfStreamSetting.h"
#include "nvrconfig/QSysCnfSystemInfo.h"
#include "nvrconfig/QSysCnfTimeSetting.h"
#include "nvrconfig/QSysCnfUserSetting.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/QSysConfigLabel.h"

#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The dialog has one fixed size (minimum equals maximum), and every coordinate in layoutPages() is
// a literal that assumes it: for example the close button at x 929 with width 20 ends at pixel
// 948, inside the 950 width.
constexpr int kDialogWidth = 950;
constexpr int kDialogHeight = 600;

// Every page class is built with the same three-argument constructor, so one template fills each
// slot and the table can hold plain function pointers.
template<class Page> QWidget *makePage(int item, CNVRConfig *owner)
{
    return new Page(item, owner, owner);
}
using PageFactory = QWidget *(*)(int item, CNVRConfig *owner);

// The page slots in construction (and layout) order: the item each shows
// and its page class. A slot without a class stays empty and is skipped.
struct PageSlot
{
    int item;
    PageFactory make;
};
// Items missing here, such as the category numbers 0, 4, 7, 9, 11 and 14, make slotOfItem() return
// -1, so pageOfItem() gives null for them.
const PageSlot kPageSlotTable[CNVRConfig::kPageSlots] = {
        {1, &makePage<QSysCnfGeneralSetting>},     // General
        {2, &makePage<QSysCnfUserSetting>},        // Users
        {3, &makePage<QSysCnfTimeSetting>},        // Time
        {5, &makePage<QSysCnfStreamSetting>},      // Stream
        {6, &makePage<QSysCnfPreviewSetting>},     // Preview
        {8, &makePage<QSysCnfEthernetSetting>},    // Network
        {10, &makePage<QSysCnfRecordPlan>},        // Record plan
        {12, &makePage<QSysCnfSystemInfo>},        // System information
        {13, &makePage<QSynCnfMaintainSetting>},   // Maintenance
        {15, &makePage<QSysCnfPeripheralSetting>}, // Disk
};

// The position of a number here is the index into m_items: category 7 gives 2, which holds the
// network item 8.
constexpr int kCategoryNumbers[6] = {0, 4, 7, 9, 11, 14};

// A linear search that returns -1 for any number not listed, for example the item number 5.
int categoryListIndex(int category)
{
    for (int i = 0; i < 6; ++i) {
        if (kCategoryNumbers[i] == category)
            return i;
    }
    return -1;
}

// Without setAutoFillBackground the label has no text and nothing paints its Window colour, so the
// one-pixel line would not show.
void fillBlack(QLabel *line)
{
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0));
    line->setPalette(pal);
    line->setAutoFillBackground(true);
}

} // namespace

CNVRConfig::CNVRConfig(QWidget *parent)
    : DropShadowWidget(parent)
{
    setMinimumSize(kDialogWidth, kDialogHeight);
    setMaximumSize(kDialogWidth, kDialogHeight);
    resize(kDialogWidth, kDialogHeight);

    m_titleLabel = new QLabel(tr("Remote Config"), this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #ffffff;"));
    // The group box stays hidden; layoutPages() only reads its geometry to size the pages.
    m_pageArea = new QGroupBox(tr("System Config"), this);
    m_pageArea->hide();
    m_messageBox = new QNvrWebMessageBox(this);
    m_resultBox = new NvrResultBox(m_messageBox, this);

    m_closeButton = new QPushButton(QString(), this);
    setPushButtonStyle(m_closeButton,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       QStringLiteral("mw_closeA.png"));
    connect(m_closeButton, SIGNAL(clicked()), this, SLOT(onCloseBtnClicked()));

    // The reference to the pointer makes the assignment write into the array itself.
    for (QLabel *&line : m_frameLines)
        line = new QLabel(this);
    const QString categoryTexts[kCategoryLabels]
            = {tr("General"), tr("Channel"), tr("Network"), tr("System"), tr("Peripherals")};
    const int categoryNumbers[kCategoryLabels] = {0, 4, 7, 11, 14};
    for (int i = 0; i < kCategoryLabels; ++i)
        m_categoryLabels[size_t(i)] = new QSysConfigLabel(
                categoryNumbers[i], categoryTexts[i], QString(), QString(), this);
    // Item labels start with number 1 and no text, and layoutPages() hides every one of them.
    for (QSysConfigLabel *&label : m_itemLabels)
        label = new QSysConfigLabel(1, QString(), QString(), QString(), this);

    // Indexed like kCategoryNumbers, and the item numbers match kPageSlotTable: category 11 gives
    // index 4, whose items 12 and 13 sit in slots 7 and 8.
    m_items[0] = {{1, tr("General")}, {2, tr("User")}, {3, tr("Time")}};
    m_items[1] = {{5, tr("Stream Config")}, {6, tr("Preview Config")}};
    m_items[2] = {{8, tr("Network Config")}};
    m_items[3] = {{10, tr("Record Config")}};
    m_items[4] = {{12, tr("Information")}, {13, tr("Maintain")}};
    m_items[5] = {{15, tr("Disk Browse")}};

    for (int slot = 0; slot < kPageSlots; ++slot) {
        const PageSlot &s = kPageSlotTable[slot];
        if (!s.make)
            continue;
        m_pages[size_t(slot)] = s.make(s.item, this);
        // The cast gives null for a page that is not an NvrConfigPage, and every loop over
        // m_pageHooks skips the nulls.
        m_pageHooks[size_t(slot)] = dynamic_cast<NvrConfigPage *>(m_pages[size_t(slot)]);
    }

    // What one page reads that another needs passes through here.
    if (auto *network = page<QSysCnfEthernetSetting>()) {
        connect(network,
                &QSysCnfEthernetSetting::cloudPasswordRead,
                this,
                [this](const QString &p) { setCloudPassword(p); });
        connect(network,
                &QSysCnfEthernetSetting::cloudConfigRead,
                this,
                &CNVRConfig::updatePairingCode);
    }
    if (auto *info = page<QSysCnfSystemInfo>())
        connect(info, &QSysCnfSystemInfo::cloudIdRead, this, &CNVRConfig::updatePairingCode);

    // Made after the pages, so that it stands above them.
    m_replyNotice = new QLabel(this);
    m_replyNotice->setObjectName(QStringLiteral("m_replyNotice"));
    QPalette warning = m_replyNotice->palette();
    warning.setColor(QPalette::WindowText, QColor(200, 0, 0));
    m_replyNotice->setPalette(warning);
    m_replyNotice->hide();
    m_replyWait = new NvrReplyWait(this);
    // An empty text both clears and hides the notice, so the label is visible only while a failure
    // text is set.
    connect(m_replyWait, &NvrReplyWait::failureChanged, this, [this](const QString &text) {
        m_replyNotice->setText(text);
        m_replyNotice->setVisible(!text.isEmpty());
    });
    connect(m_replyWait, &NvrReplyWait::replyFailed, this, &CNVRConfig::takeBackFailedReply);

    m_device = nullptr;
    m_channel = 0;
    // Starting at -1 rather than 0 makes the first layoutPages() select category 0 and open item
    // 1.
    m_category = -1;
}

CNVRConfig::~CNVRConfig()
{
    wipeCloudPassword();
}

bool CNVRConfig::isCategory(int number)
{
    return categoryListIndex(number) >= 0;
}

int CNVRConfig::slotOfItem(int item)
{
    for (int slot = 0; slot < kPageSlots; ++slot) {
        if (kPageSlotTable[slot].item == item)
            return slot;
    }
    return -1;
}

QWidget *CNVRConfig::pageInSlot(int slot) const
{
    // Takes the -1 from slotOfItem() and any out-of-range slot to null instead of indexing past
    // the array.
    return slot >= 0 && slot < kPageSlots ? m_pages[size_t(slot)] : nullptr;
}

QWidget *CNVRConfig::pageOfItem(int item) const
{
    return pageInSlot(slotOfItem(item));
}

const QVector<CNVRConfig::ConfigNavItem> &CNVRConfig::itemsOf(int category) const
{
    // The function returns a reference, so an unknown category needs an empty vector that outlives
    // the call.
    static const QVector<ConfigNavItem> none;
    const int i = categoryListIndex(category);
    return i >= 0 ? m_items[i] : none;
}

void CNVRConfig::layoutPages()
{
    // Centred across the title band, light on its dark ground.
    m_titleLabel->setGeometry(100, 3, kDialogWidth - 200, 21);
    m_pageArea->setGeometry(10, 10, 930, 580);
    m_closeButton->setGeometry(929, 0, 20, 20);
    // Below the lowest row of every page, above the frame's bottom line.
    m_replyNotice->setGeometry(170, 553, 750, 22);

    // These are the top line, the left and right sides from y 100 to 578, the bottom at y 579, and
    // a divider at x 159 between the item labels and the pages, which start at x 160.
    const QRect lines[kFrameLines] = {{20, 99, 909, 1},
                                      {20, 100, 1, 479},
                                      {929, 100, 1, 479},
                                      {20, 579, 909, 1},
                                      {159, 130, 1, 430}};
    for (int i = 0; i < kFrameLines; ++i) {
        m_frameLines[size_t(i)]->setGeometry(lines[i]);
        fillBlack(m_frameLines[size_t(i)]);
    }
    for (int i = 0; i < kCategoryLabels; ++i)
        m_categoryLabels[size_t(i)]->setLabelGeometry(200 + 120 * i, 50, 120, 50);
    for (int i = 0; i < kItemLabels; ++i) {
        m_itemLabels[size_t(i)]->setLabelGeometry(40, 150 + 50 * i, 120, 50);
        m_itemLabels[size_t(i)]->hide();
    }
    // The page area's right and bottom edges less one: the pages reach past
    // the dialog's edges, which clip them.
    const QRect area = m_pageArea->geometry();
    for (QWidget *page : m_pages) {
        if (!page)
            continue;
        // The area is (10, 10, 930, 580), so right() is 939 and bottom() is 589, and each page is
        // 938 by 588 pixels from (160, 100).
        page->setGeometry(160, 100, area.right() - 1, area.bottom() - 1);
        page->hide();
    }

    // Later layouts keep the current selection and only lay out again.
    if (m_category != 0) {
        m_category = 0;
        highlightCategory(0);
        showItemLabels(0);
        highlightItem(1);
        openItemPage(1);
    }
    // This runs after the pages have their geometry, so each page lays out its widgets within its
    // final size.
    for (NvrConfigPage *page : m_pageHooks) {
        if (page)
            page->layoutWidgets();
    }
}

int CNVRConfig::currentLoginHandle() const
{
    // -1 stands for "no recorder chosen".
    return m_device ? m_device->loginHandle : -1;
}

void CNVRConfig::setCurrentDevice(LiveDevice *recorder, int channel)
{
    m_device = recorder;
    m_channel = channel;
    // This is incremented on every call, even when the same recorder is set again.
    ++m_deviceGeneration;
    // Nothing of the previous recorder stays: no waiting result, no
    // password, no page values that Apply could send to this one.
    m_resultBox->cancelAll();
    m_replyWait->clear();
    wipeCloudPassword();
    for (NvrConfigPage *page : m_pageHooks) {
        if (page)
            page->clearForDevice();
    }
}

void CNVRConfig::setCurrentCategory(int category)
{
    // This only records the number; unlike selectCategory() it neither highlights nor opens
    // anything.
    m_category = category;
}

void CNVRConfig::selectCategory(int category)
{
    changeCategory(category);
}

void CNVRConfig::onCloseBtnClicked()
{
    done(0);
}

void CNVRConfig::customEvent(QEvent *event)
{
    const int type = static_cast<int>(event->type());
    if (type != EVENT_CONFIG_CATEGORY_ENTER && type != EVENT_CONFIG_ITEM_ENTER)
        return;
    // The static_cast relies on both event types being posted as KorvaneEvent; other types
    // returned above.
    const int number = static_cast<KorvaneEvent *>(event)->number();
    if (type == EVENT_CONFIG_CATEGORY_ENTER) {
        changeCategory(number);
    } else {
        highlightItem(number);
        openItemPage(number);
    }
}

void CNVRConfig::hideEvent(QHideEvent *event)
{
    // Closed: what still waits for an answer is dropped, and the cloud
    // password does not outlive the dialog.
    m_resultBox->cancelAll();
    m_replyWait->clear();
    wipeCloudPassword();
    // Spontaneous hides come from the window system, such as minimising; only a hide by the
    // program releases the reply route.
    if (!event->spontaneous())
        replyroute::release(this);
    DropShadowWidget::hideEvent(event);
}

void CNVRConfig::awaitReply(const NvrConfigPage *page, int replyType, int sendResult)
{
    const int slot = slotOfItem(m_item);
    // Only a send from the page of the open item arms the wait; a send from any other page is not
    // tracked.
    if (slot >= 0 && m_pageHooks[size_t(slot)] == page)
        m_replyWait->expect(replyType, sendResult);
}

void CNVRConfig::updatePairingCode()
{
    auto *info = page<QSysCnfSystemInfo>();
    if (!info)
        return;
    // Only a password read from this recorder's own reply counts.
    const auto *network = page<QSysCnfEthernetSetting>();
    // Both null checks are needed: the network page or its password dialog may be missing, and
    // then no password counts.
    const bool cloudRead = network && network->cloudPasswordDialog()
                           && network->cloudPasswordDialog()->hasReply();
    // With no reply read, the pairing code is updated from an empty string rather than from a
    // stale password.
    info->updatePairingCode(cloudRead ? m_cloudPassword : QString());
}

void CNVRConfig::wipeCloudPassword()
{
    // The characters are overwritten in place before clear() drops them, so the password text does
    // not remain in the released buffer.
    m_cloudPassword.fill(QChar(0));
    m_cloudPassword.clear();
}
