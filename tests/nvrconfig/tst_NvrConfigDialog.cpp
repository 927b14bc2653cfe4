// The NVR settings dialog without a recorder: the hover navigation (labels,
// colours, edges, the requests each entry sends and in which order, the page
// shown), the reply router (whose replies reach which parser), the result
// box (the recorder's answer decides), and a new recorder wiping what the
// pages showed of the previous one.
#include "NvrFakes.h"

#include "common/Globals.h"
#include "device/CallbackRecords.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"
#include "nvrconfig/NvrReplyWait.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QEthernetCloudPwSet.h"
#include "nvrconfig/QSynCnfMaintainSetting.h"
#include "nvrconfig/QSysCnfEthernetSetting.h"
#include "nvrconfig/QSysCnfGeneralSetting.h"
#include "nvrconfig/QSysCnfPeripheralSetting.h"
#include "nvrconfig/QSysCnfPreviewSetting.h"
#include "nvrconfig/QSysCnfStreamSetting.h"
#include "nvrconfig/QSysCnfSystemInfo.h"
#include "nvrconfig/QSysCnfTimeSetting.h"
#include "nvrconfig/QSysCnfUserSetting.h"
#include "ui_QEthernetCloudPwSet.h"
#include "ui_QSynCnfMaintainSetting.h"
#include "ui_QSysCnfEthernetSetting.h"
#include "ui_QSysCnfGeneralSetting.h"
#include "ui_QSysCnfPeripheralSetting.h"
#include "ui_QSysCnfSystemInfo.h"
#include "ui_QSysCnfTimeSetting.h"
#include "ui_QSysCnfUserSetting.h"
#include "widgets/TextFit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace nvrtest;

namespace {

// Expected text colour of every label that is not current. kOrange below is the colour expected on
// the current category and the current item, as firstOpening and navigation check.
const QColor kGreen(28, 169, 54);
const QColor kOrange(236, 108, 0);

// Time-outs of an object still running: each one could still show a result.
int runningTimers(const QObject *owner)
{
    int running = 0;
    // findChildren searches recursively by default, so timers owned by children of the owner count
    // too. A count of 0 after a result means no pending time-out is left that could emit
    // resultShown a second time.
    for (const QTimer *timer : owner->findChildren<QTimer *>())
        running += timer->isActive() ? 1 : 0;
    return running;
}

// Frame and edge lines are plain widgets whose colour is read from the Window role of their
// palette. A line counts as black only when that role is exactly (0, 0, 0).
QColor lineColour(QWidget *line)
{
    return line->palette().color(QPalette::Window);
}
// Reads the WindowText role of the label's inner text label, not of the QSysConfigLabel itself,
// because that is where the green or orange emphasis is compared.
QColor textColour(QSysConfigLabel *label)
{
    return label->textLabel()->palette().color(QPalette::WindowText);
}
// Edges as "LTRB" letters for black ones, e.g. "LTR-".
QString blackEdges(QSysConfigLabel *label)
{
    QString out;
    const QList<QPair<QWidget *, QChar>> lines = {{label->leftLine(), 'L'},
                                                  {label->topLine(), 'T'},
                                                  {label->rightLine(), 'R'},
                                                  {label->bottomLine(), 'B'}};
    // The order is fixed: left, top, right, bottom. A current category with black left, top and
    // right edges and a non-black bottom yields "LTR-", and an unselected one yields "---B".
    for (const auto &l : lines)
        out += lineColour(l.first) == QColor(0, 0, 0) ? l.second : QChar('-');
    return out;
}

// Linear scan over every category label by index. Hidden labels are not skipped here. Returns
// nullptr when no label carries the number, and the tests guard that with QVERIFY where it
// matters.
QSysConfigLabel *categoryLabelOf(CNVRConfig &dialog, int number)
{
    for (int i = 0; i < CNVRConfig::kCategoryLabels; ++i) {
        if (dialog.categoryLabel(i)->index() == number)
            return dialog.categoryLabel(i);
    }
    return nullptr;
}

// Only visible item labels can match, so the result always belongs to the items of the category on
// show. Returns nullptr when none of them carries the number.
QSysConfigLabel *itemLabelOf(CNVRConfig &dialog, int number)
{
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i) {
        if (!dialog.itemLabel(i)->isHidden() && dialog.itemLabel(i)->index() == number)
            return dialog.itemLabel(i);
    }
    return nullptr;
}

// The visible pages, by item.
QList<int> shownPages(CNVRConfig &dialog)
{
    QList<int> items;
    // Only these item numbers are looked at, in this order, so the result is ascending and can be
    // compared with lists written the same way. Items whose page is not built give nullptr and are
    // left out.
    for (int item : {1, 2, 3, 5, 6, 8, 10, 12, 13, 15}) {
        if (QWidget *page = dialog.pageOfItem(item)) {
            if (!page->isHidden())
                items << item;
        }
    }
    return items;
}

// A parsed copy of this reply puts "12" in the device ID field, which routing,
// repliesClaimedWhileShown and the "general" probe expect. ResolutionList holds two entries.
const char kGeneralReply[]
        = "<GeneralConfig Language=\"ENU\" Transparency=\"1\" DevID=\"12\" Resolution=\"1920*1080\" GuideEnable=\"0\" "
          "ResolutionList=\"1280*1024,1920*1080,\"/>";
// A single Disk element, so a page that reads this reply shows exactly one table row, the "1" the
// disk probes expect.
const char kDiskReply[] = "<DiskList><Disk DevIndex=\"1\" DevName=\"sd-1\" Used=\"2048\" "
                          "Total=\"4096\" Status=\"0\"/></DiskList>";

} // namespace

// Qt Test runs each private slot as a test function, with init before it and cleanup after it. A
// slot ending in _data supplies the rows for the slot of the same name without the suffix.
class tst_NvrConfigDialog : public QObject
{
    Q_OBJECT
private slots:
    // Builds fresh fakes and a fresh dialog before every test, so recorded calls and filled pages
    // from one test cannot show up in the next.
    void init();
    void cleanup();
    void firstOpening();
    void layout();
    void navigation_data();
    void navigation();
    void itemTwiceSendsTwice();
    void recordPlanOnlyBySelect();
    void informationUnderPlatformLogin();
    void noRecorderSendsNothing();
    void routing_data();
    void routing();
    void repliesClaimedWhileShown();
    void platformReplyByCloudId_data();
    void platformReplyByCloudId();
    void resultFromTheRecordersAnswer_data();
    void resultFromTheRecordersAnswer();
    void failedRequestsSaidOnThePage_data();
    void failedRequestsSaidOnThePage();
    void failedReReadTakesValuesBack_data();
    void failedReReadTakesValuesBack();
    void resultsComeToTheFront();
    void newRecorderWipesThePages();
    void closingDropsWaitingResultsAndSecrets();

private:
    // The pointer enters the item (its category first), each label once.
    void enter(int item);
    // One step of a scripted exchange: "<type> <text>" a reply of the
    // recorder, "refused <type>" one with the failure bit, "calls <n>" until
    // n requests went out, "timeout" until the wait ends, "item <n>" the
    // pointer enters another item, "again" it enters the item on show once
    // more, "cloud" the cloud password button, "send-refused" the library
    // refuses the requests that follow.
    void step(const QString &step);
    // What a page shows of the recorder's replies, and whether its save
    // control can be used ("value|on" / "value|off").
    QString shown(const QString &probe) const;

    // Both are recreated in init and destroyed in cleanup around each test. m_sdk is where the
    // dialog's requests are read back through calls() and texts().
    std::unique_ptr<RecordingSdk> m_sdk;
    std::unique_ptr<CNVRConfig> m_dialog;
    // Handle 7 is the "h=7" in every expected request, and the handle with which the recorder's
    // replies are dispatched throughout the tests.
    RecorderRecord m_recorder{7};
};

void tst_NvrConfigDialog::init()
{
    // Reset here and in cleanup because two tests switch to platform login. This way no test
    // depends on the order in which the tests run.
    g_loginType = LoginType::Local;
    m_sdk = std::make_unique<RecordingSdk>();
    setRecorderRecord(&m_recorder, 7);
    m_dialog = std::make_unique<CNVRConfig>();
    // Laid out and hidden without openFor. firstOpening checks this starting state: category 0 and
    // item 1 chosen, and no request sent.
    m_dialog->layoutPages();
    m_dialog->hide();
}

void tst_NvrConfigDialog::cleanup()
{
    // The dialog is destroyed before the fake library, the reverse of the order in which init
    // created them.
    m_dialog.reset();
    m_sdk.reset();
    g_loginType = LoginType::Local;
}

void tst_NvrConfigDialog::firstOpening()
{
    // Laid out without a recorder: category 0 and item 1 chosen, nothing sent.
    QCOMPARE(m_dialog->currentCategory(), 0);
    QCOMPARE(m_dialog->currentItem(), 1);
    QVERIFY(m_sdk->calls().isEmpty());

    openFor(*m_dialog, &m_recorder);
    // Opening for the recorder sends exactly one request, with its handle. Any extra or missing
    // call fails the list comparison.
    QCOMPARE(m_sdk->calls(), QStringList{"get 2500 h=7"});
    QSysConfigLabel *general = categoryLabelOf(*m_dialog, 0);
    QCOMPARE(blackEdges(general), QString("LTR-"));
    QCOMPARE(textColour(general), kOrange);
    // Category 0 lists three items. Every remaining item label must be hidden, not merely left
    // empty.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_dialog->itemLabel(i)->text(), (QStringList{"General", "User", "Time"})[i]);
    for (int i = 3; i < CNVRConfig::kItemLabels; ++i)
        QVERIFY(m_dialog->itemLabel(i)->isHidden());
    // The current item has black left, top and bottom edges and is open on the right towards its
    // page. Non-current items show only a black right edge, as navigation checks.
    QCOMPARE(blackEdges(m_dialog->itemLabel(0)), QString("LT-B"));
    QCOMPARE(textColour(m_dialog->itemLabel(0)), kOrange);
    QCOMPARE(shownPages(*m_dialog), QList<int>{1});
    QCOMPARE(m_dialog->size(), QSize(950, 600));
}

void tst_NvrConfigDialog::layout()
{
    // Equal minimum and maximum sizes fix the dialog at 950 by 600, so the geometries below are
    // absolute.
    QCOMPARE(m_dialog->minimumSize(), QSize(950, 600));
    QCOMPARE(m_dialog->maximumSize(), QSize(950, 600));
    // The title across the band, shown whole.
    QCOMPARE(m_dialog->titleLabel()->geometry(), QRect(100, 3, 750, 21));
    QVERIFY(TextFit::fits(m_dialog->titleLabel()));
    QCOMPARE(m_dialog->titleLabel()->text(), QString("Remote Config"));
    QCOMPARE(m_dialog->closeButton()->geometry(), QRect(929, 0, 20, 20));
    // The top, left, right and bottom of the frame, then the divider between the item column and
    // the pages at x 159, running from y 130 for 430 pixels.
    const QRect lines[] = {{20, 99, 909, 1},
                           {20, 100, 1, 479},
                           {929, 100, 1, 479},
                           {20, 579, 909, 1},
                           {159, 130, 1, 430}};
    for (int i = 0; i < CNVRConfig::kFrameLines; ++i) {
        QCOMPARE(m_dialog->frameLine(i)->geometry(), lines[i]);
        QCOMPARE(lineColour(m_dialog->frameLine(i)), QColor(0, 0, 0));
    }
    const QStringList texts = {"General", "Channel", "Network", "System", "Peripherals"};
    for (int i = 0; i < CNVRConfig::kCategoryLabels; ++i) {
        // Category labels sit side by side from x 200, each 120 wide; label 4, for example, starts
        // at 200 + 120 * 4 = 680.
        QCOMPARE(m_dialog->categoryLabel(i)->geometry(), QRect(200 + 120 * i, 50, 120, 50));
        QCOMPARE(m_dialog->categoryLabel(i)->text(), texts[i]);
    }
    // Item labels are stacked from y 150 in 50-pixel rows; item label 3, for example, sits at 150
    // + 50 * 3 = 300.
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i)
        QCOMPARE(m_dialog->itemLabel(i)->geometry(), QRect(40, 150 + 50 * i, 120, 50));
    // Slots whose page is not built yet give nullptr and are skipped rather than failing.
    for (int slot = 0; slot < CNVRConfig::kPageSlots; ++slot) {
        if (QWidget *page = m_dialog->pageInSlot(slot))
            QCOMPARE(page->geometry(), QRect(160, 100, 938, 588));
    }
    // The pages built so far sit in their slots.
    QVERIFY(m_dialog->pageOfItem(1) && m_dialog->pageOfItem(3) && m_dialog->pageOfItem(13)
            && m_dialog->pageOfItem(15));
    QVERIFY(m_dialog->pageOfItem(2) && m_dialog->pageOfItem(8) && m_dialog->pageOfItem(12));
}

void tst_NvrConfigDialog::navigation_data()
{
    QTest::addColumn<int>("category"); // the category opened first (then the calls are forgotten)
    QTest::addColumn<bool>("hoverItem");
    QTest::addColumn<int>("number"); // the label entered
    QTest::addColumn<QStringList>("items");
    // orangeItem is the item expected current and emphasised afterwards. atOnce holds the requests
    // recorded right after the hover; afterGap holds those added once requestsDue reaches 0.
    QTest::addColumn<int>("orangeItem");
    QTest::addColumn<QStringList>("atOnce");
    QTest::addColumn<QStringList>("afterGap");
    QTest::addColumn<QList<int>>("pages");

    const QStringList general = {"General", "User", "Time"};
    // Entering the category that is already current sends nothing and keeps item 1 and its page.
    QTest::newRow("current category again")
            << 0 << false << 0 << general << 1 << QStringList() << QStringList() << QList<int>{1};
    // The dialog sends nothing itself; the Stream page asks for its channel.
    QTest::newRow("Channel") << 0 << false << 4 << QStringList{"Stream Config", "Preview Config"}
                             << 5 << QStringList{"set 2561 h=7"} << QStringList() << QList<int>{5};
    QTest::newRow("Network") << 0 << false << 7 << QStringList{"Network Config"} << 8
                             << QStringList{"get 2005 h=7"} << QStringList() << QList<int>{8};
    // System sends one request at once and a second one only after a gap. This is why navigation
    // compares the calls twice.
    QTest::newRow("System") << 0 << false << 11 << QStringList{"Information", "Maintain"} << 12
                            << QStringList{"get 2515 h=7"} << QStringList{"control 3000 h=7 ''"}
                            << QList<int>{12};
    QTest::newRow("Peripherals") << 0 << false << 14 << QStringList{"Disk Browse"} << 15
                                 << QStringList{"control 3500 h=7 ' '"}
                                 << QStringList{"get 3502 h=7"} << QList<int>{15};
    // Entering the current item again repeats its request, unlike entering the current category
    // again.
    QTest::newRow("item General again")
            << 0 << true << 1 << general << 1 << QStringList{"get 2500 h=7"} << QStringList()
            << QList<int>{1};
    QTest::newRow("item User") << 0 << true << 2 << general << 2 << QStringList{"get 2510 h=7"}
                               << QStringList() << QList<int>{2};
    QTest::newRow("item Time") << 0 << true << 3 << general << 3 << QStringList{"get 2505 h=7"}
                               << QStringList() << QList<int>{3};
    // These rows start from category 11. The opening's and the category's delayed requests are
    // drained and forgotten before the item is entered.
    QTest::newRow("item Maintain")
            << 11 << true << 13 << QStringList{"Information", "Maintain"} << 13
            << QStringList{"control 3020 h=7 ''"} << QStringList() << QList<int>{13};
    QTest::newRow("item Information")
            << 11 << true << 12 << QStringList{"Information", "Maintain"} << 12
            << QStringList{"get 2515 h=7"} << QStringList{"control 3000 h=7 ''"} << QList<int>{12};
}

void tst_NvrConfigDialog::navigation()
{
    QFETCH(int, category);
    QFETCH(bool, hoverItem);
    QFETCH(int, number);
    QFETCH(QStringList, items);
    QFETCH(int, orangeItem);
    QFETCH(QStringList, atOnce);
    QFETCH(QStringList, afterGap);
    QFETCH(QList<int>, pages);

    openFor(*m_dialog, &m_recorder);
    if (category != 0)
        hover(*m_dialog, categoryLabelOf(*m_dialog, category));
    QTRY_COMPARE(m_dialog->requestsDue(), 0); // what the opening sent after a gap has gone out
    // Cleared only after draining, so the lists compared below hold nothing but what this hover
    // sends.
    m_sdk->clear();

    QSysConfigLabel *label
            = hoverItem ? itemLabelOf(*m_dialog, number) : categoryLabelOf(*m_dialog, number);
    QVERIFY(label);
    hover(*m_dialog, label);
    // Compared right after the hover, before the event loop runs, so requests sent after a gap are
    // not here yet. The QTRY below runs the loop until they have gone out.
    QCOMPARE(m_sdk->calls(), atOnce);
    QTRY_COMPARE(m_dialog->requestsDue(), 0);
    QCOMPARE(m_sdk->calls(), atOnce + afterGap);

    // Hovering an item leaves the starting category current; hovering a category makes the entered
    // number current.
    const int current = hoverItem ? category : number;
    QCOMPARE(m_dialog->currentCategory(), current);
    for (int i = 0; i < CNVRConfig::kCategoryLabels; ++i) {
        QSysConfigLabel *c = m_dialog->categoryLabel(i);
        const bool on = c->index() == current;
        QCOMPARE(blackEdges(c), QString(on ? "LTR-" : "---B"));
        QCOMPARE(textColour(c), on ? kOrange : kGreen);
    }
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i) {
        QSysConfigLabel *it = m_dialog->itemLabel(i);
        // Labels beyond the category's item count must be hidden; Network, for example, lists one
        // item, so labels 1 and up are hidden.
        QCOMPARE(it->isHidden(), i >= items.size());
        if (i >= items.size())
            continue;
        QCOMPARE(it->text(), items[i]);
        const bool on = it->index() == orangeItem;
        QCOMPARE(blackEdges(it), QString(on ? "LT-B" : "--R-"));
        // The label just entered keeps its own emphasis until redrawn.
        if (!(hoverItem && it == label) && !(!hoverItem && on && number == category))
            QCOMPARE(textColour(it), on ? kOrange : kGreen);
    }
    QCOMPARE(shownPages(*m_dialog), pages);
    QCOMPARE(m_dialog->currentItem(), orangeItem);
}

void tst_NvrConfigDialog::itemTwiceSendsTwice()
{
    openFor(*m_dialog, &m_recorder);
    m_sdk->clear();
    QSysConfigLabel *time = itemLabelOf(*m_dialog, 3);
    // Two hovers on the same item give two identical requests; nothing drops a repeated entry.
    // enter() relies on this by hovering an item only when it is not already current.
    hover(*m_dialog, time);
    hover(*m_dialog, time);
    QCOMPARE(m_sdk->calls(), (QStringList{"get 2505 h=7", "get 2505 h=7"}));
}

void tst_NvrConfigDialog::recordPlanOnlyBySelect()
{
    openFor(*m_dialog, &m_recorder);
    m_sdk->clear();
    // selectCategory sends without any hover. Number 9 matches no category label, so all five stay
    // unselected, green with "---B", while item 10 is listed alone and its page shown.
    m_dialog->selectCategory(9);
    QCOMPARE(m_sdk->calls(), QStringList{"get 3600 h=7"});
    for (int i = 0; i < CNVRConfig::kCategoryLabels; ++i) {
        QCOMPARE(blackEdges(m_dialog->categoryLabel(i)), QString("---B"));
        QCOMPARE(textColour(m_dialog->categoryLabel(i)), kGreen);
    }
    QCOMPARE(m_dialog->itemLabel(0)->text(), QString("Record Config"));
    QCOMPARE(m_dialog->itemLabel(0)->index(), 10);
    QVERIFY(m_dialog->itemLabel(1)->isHidden());
    QCOMPARE(shownPages(*m_dialog), QList<int>{10});

    // A number that is no category becomes current and changes nothing else.
    m_sdk->clear();
    // An unknown number is still stored as current, but it sends nothing and leaves the listed
    // items as they were.
    m_dialog->selectCategory(42);
    QCOMPARE(m_dialog->currentCategory(), 42);
    QVERIFY(m_sdk->calls().isEmpty());
    QCOMPARE(m_dialog->itemLabel(0)->text(), QString("Record Config"));
}

void tst_NvrConfigDialog::informationUnderPlatformLogin()
{
    // Platform login with a record of handle 0 and an identifier. The first request goes with h=0,
    // the second by identifier with an empty ChannelId. QTRY waits for the delayed second one.
    g_loginType = LoginType::Platform;
    RecorderRecord cloud{0, "C2000001", DeviceKind::RecorderById};
    openFor(*m_dialog, &cloud);
    m_sdk->clear();
    hover(*m_dialog, categoryLabelOf(*m_dialog, 11));
    QTRY_COMPARE(
            m_sdk->calls(),
            (QStringList{"get 2515 h=0", "byid 1012 C2000001 <REQUEST_PARAM ChannelId=\"\"/>"}));
}

void tst_NvrConfigDialog::noRecorderSendsNothing()
{
    // Shown without openFor, so there is no recorder; every hover below must send nothing,
    // including the delayed requests drained by the QTRY.
    m_dialog->show();
    // The hovers end on category 0, so item 3 belongs to the category on show when it is entered.
    for (int category : {11, 14, 7, 0}) {
        hover(*m_dialog, categoryLabelOf(*m_dialog, category));
    }
    hover(*m_dialog, itemLabelOf(*m_dialog, 3));
    QTRY_COMPARE(m_dialog->requestsDue(), 0);
    QVERIFY(m_sdk->calls().isEmpty());
    QCOMPARE(shownPages(*m_dialog), QList<int>{3}); // pages are still shown
    // Replies without a recorder go nowhere.
    QCOMPARE(m_dialog->dispatchResponse(kGeneralReply, CMD_NVR_GENERAL_CONFIG, 7), -1);
}

void tst_NvrConfigDialog::routing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("handle");
    QTest::addColumn<bool>("parsed");

    // Only the general reply, with handle 7 and no bit set above the type number, is parsed. As
    // int, the first two variants below are negative.
    QTest::newRow("its reply") << CMD_NVR_GENERAL_CONFIG << 7 << true;
    QTest::newRow("failure bit") << int(0x80000000u | CMD_NVR_GENERAL_CONFIG) << 7 << false;
    QTest::newRow("refusal byte") << int(0xFF000000u | CMD_NVR_GENERAL_CONFIG) << 7 << false;
    QTest::newRow("a bit above the number")
            << int(0x01000000u | CMD_NVR_GENERAL_CONFIG) << 7 << false;
    // A reply with another recorder's handle, or with handle 0 under local login, is ignored.
    QTest::newRow("another recorder's reply") << CMD_NVR_GENERAL_CONFIG << 8 << false;
    QTest::newRow("no log-in") << CMD_NVR_GENERAL_CONFIG << 0 << false;
    // Other types, including the answer to a save, never reach the general page's reader, so its
    // field stays "0".
    QTest::newRow("record plan") << CMD_NVR_RECORD_PLAN << 7 << false;
    QTest::newRow("set answer") << CMD_NVR_SET_GENERAL_CONFIG << 7 << false;
    QTest::newRow("unknown type") << 2501 << 7 << false;
    QTest::newRow("camera block") << CMD_TIME_CONFIG << 7 << false;
}

void tst_NvrConfigDialog::routing()
{
    QFETCH(int, type);
    QFETCH(int, handle);
    QFETCH(bool, parsed);
    openFor(*m_dialog, &m_recorder);
    auto *general = m_dialog->page<QSysCnfGeneralSetting>();
    QVERIFY(general);
    // dispatchResponse returns 0 when a page parsed the reply and -1 when it was ignored.
    QCOMPARE(m_dialog->dispatchResponse(kGeneralReply, type, handle), parsed ? 0 : -1);
    // Before any parsed reply the device ID shows "0" and save is disabled. A parsed reply fills
    // in "12" and enables save.
    QCOMPARE(general->form()->m_lineEditDeviceID->text(), QString(parsed ? "12" : "0"));
    QCOMPARE(general->form()->m_btnSave->isEnabled(), parsed);
}

void tst_NvrConfigDialog::repliesClaimedWhileShown()
{
    // The main window hands replies to the route; the dialog takes them while shown.
    const auto reply = makeDeviceMessageRecord(7, CMD_NVR_GENERAL_CONFIG, kGeneralReply, nullptr);
    // Before openFor nothing claims replies, so deliver reports 0.
    QCOMPARE(replyroute::deliver(*reply), 0);
    openFor(*m_dialog, &m_recorder);
    QVERIFY(m_dialog->isVisible());
    auto *general = m_dialog->page<QSysCnfGeneralSetting>();
    QVERIFY(general);
    // While the dialog is shown it claims the reply: deliver reports 1, and the general page is
    // filled.
    QCOMPARE(replyroute::deliver(*reply), 1);
    QCOMPARE(general->form()->m_lineEditDeviceID->text(), QString("12"));
    // Hiding drops the claim, so the same message is no longer delivered to the dialog.
    m_dialog->hide();
    QVERIFY(!replyroute::isClaimed(m_dialog.get()));
    QCOMPARE(replyroute::deliver(*reply), 0);
}

void tst_NvrConfigDialog::platformReplyByCloudId_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ours");
    // It counts as ours only when the CloudID of the RESPONSE_PARAM element equals the record's
    // identifier. Attribute order does not matter, and bytes ahead of the element are passed over.
    QTest::newRow("its identifier")
            << QByteArray("<RESPONSE_PARAM CloudID=\"C2000001\" ProductModel=\"NVR-8\"/>") << true;
    QTest::newRow("bytes ahead of the element")
            << QByteArray("\x01\x02 <RESPONSE_PARAM ProductModel=\"NVR-8\" CloudID=\"C2000001\"/>")
            << true;
    QTest::newRow("another recorder")
            << QByteArray("<RESPONSE_PARAM CloudID=\"C2000002\"/>") << false;
    // Whose answer it is comes from the element the page reads.
    QTest::newRow("its identifier only in an element before")
            << QByteArray("<X CloudID=\"C2000001\"/><RESPONSE_PARAM CloudID=\"C2000002\"/>")
            << false;
    QTest::newRow("an element before its own")
            << QByteArray("<X/>\r\n<RESPONSE_PARAM CloudID=\"C2000001\"/>") << true;
    // A missing, empty or cut-off identifier never counts as ours, even though the record's
    // identifier is set.
    QTest::newRow("no identifier")
            << QByteArray("<RESPONSE_PARAM ProductModel=\"NVR-8\"/>") << false;
    QTest::newRow("empty identifier") << QByteArray("<RESPONSE_PARAM CloudID=\"\"/>") << false;
    QTest::newRow("cut short") << QByteArray("<RESPONSE_PARAM CloudID=\"C20000") << false;
}

void tst_NvrConfigDialog::platformReplyByCloudId()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ours);
    g_loginType = LoginType::Platform;
    RecorderRecord cloud{0, "C2000001", DeviceKind::RecorderById};
    openFor(*m_dialog, &cloud);
    // Device information replies under platform login come with handle 0, so only the identifier
    // in the text can tell whose they are.
    QCOMPARE(m_dialog->isFromCurrentDevice(text.constData(), CMD_NVR_DEVICE_INFO, 0), ours);
    // Other replies of a recorder without a log-in are never its own.
    QVERIFY(!m_dialog->isFromCurrentDevice(kGeneralReply, CMD_NVR_GENERAL_CONFIG, 0));
}

void tst_NvrConfigDialog::resultFromTheRecordersAnswer_data()
{
    // sendResult is the value the fake returns for the save request. A negative value stands for a
    // send the library refused.
    QTest::addColumn<int>("sendResult");
    QTest::addColumn<int>("answerType"); // 0: no answer
    QTest::addColumn<int>("answerHandle");
    QTest::addColumn<QString>("shownAtOnce"); // after the send
    QTest::addColumn<QString>("shownLater");  // after the answer or the time-out

    // A refused send shows Config Fail at once and emits resultShown once; the same text remains
    // afterwards.
    QTest::newRow("send refused") << -3 << 0 << 7 << "Config Fail"
                                  << "Config Fail";
    // After an accepted send nothing is shown until the recorder answers with the matching set
    // type and handle 7.
    QTest::newRow("accepted") << 0 << CMD_NVR_SET_GENERAL_CONFIG << 7 << ""
                              << "Config Success";
    QTest::newRow("refused by the recorder")
            << 0 << int(0xFF000000u | CMD_NVR_SET_GENERAL_CONFIG) << 7 << ""
            << "Config Fail";
    // No answer, another handle or another set type all end in the time-out, which shows Config
    // Fail.
    QTest::newRow("no answer") << 0 << 0 << 7 << ""
                               << "Config Fail";
    QTest::newRow("another recorder's answer") << 0 << CMD_NVR_SET_GENERAL_CONFIG << 8 << ""
                                               << "Config Fail";
    QTest::newRow("another number's answer") << 0 << CMD_NVR_SET_TIME_CONFIG << 7 << ""
                                             << "Config Fail";
}

void tst_NvrConfigDialog::resultFromTheRecordersAnswer()
{
    QFETCH(int, sendResult);
    QFETCH(int, answerType);
    QFETCH(int, answerHandle);
    QFETCH(QString, shownAtOnce);
    QFETCH(QString, shownLater);

    openFor(*m_dialog, &m_recorder);
    // A 300 ms time-out keeps the rows without an answer well inside the 2000 ms the QTRY below
    // allows.
    m_dialog->resultBox()->setTimeoutMs(300);
    // A parsed general reply first, because save is disabled until one arrives.
    QCOMPARE(m_dialog->dispatchResponse(kGeneralReply, CMD_NVR_GENERAL_CONFIG, 7), 0);
    // The spy is attached before the save, so the emission of a refused send is counted as well.
    QSignalSpy shown(m_dialog->resultBox(), &NvrResultBox::resultShown);
    m_sdk->setResult(sendResult);
    m_dialog->page<QSysCnfGeneralSetting>()->onSaveBtnClicked();
    QCOMPARE(boxText(*m_dialog), shownAtOnce);
    QCOMPARE(m_dialog->messageBox()->isVisible(), !shownAtOnce.isEmpty());
    if (answerType != 0)
        m_dialog->dispatchResponse("", answerType, answerHandle);
    // Exactly one resultShown is awaited, coming either from the answer or from the time-out.
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 2000);
    QCOMPARE(boxText(*m_dialog), shownLater);
    QCOMPARE(m_dialog->messageBox()->windowTitle(), QString("Hint"));
    // Nothing is left waiting, no timer still runs, and the count is still 1, so no later time-out
    // can overwrite the result shown.
    QCOMPARE(m_dialog->resultBox()->waiting(), 0);
    // No time-out is left running to show anything more.
    QCOMPARE(runningTimers(m_dialog->resultBox()), 0);
    QCOMPARE(shown.count(), 1);
}

void tst_NvrConfigDialog::failedRequestsSaidOnThePage_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("sendResult");
    // In order: "<type> <text>" a reply of the recorder, "calls <n>" until
    // n requests went out, "timeout" until the wait ends, "item <n>" the
    // pointer enters another item.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("notice"); // empty: none shown

    const QString failed = "Failed to get the configuration from the device.";
    const QString silent = "The device did not answer in time.";
    // QString::number of a negative int. step() takes it as the first word and turns it back into
    // the same type with toInt; the trailing space leaves the reply text empty.
    const QString refused = QString::number(int(0x80000000u | CMD_NVR_GENERAL_CONFIG));
    QTest::newRow("reply read") << 1 << 0 << QStringList{"2500 " + QString(kGeneralReply)} << "";
    // A reply cut off mid-attribute, or one whose root has child elements, counts as unreadable
    // and shows the failure notice.
    QTest::newRow("reply cut short")
            << 1 << 0 << QStringList{"2500 <GeneralConfig DevID=\"1"} << failed;
    QTest::newRow("reply with child nodes")
            << 1 << 0 << QStringList{"2500 <GeneralConfig><X/></GeneralConfig>"} << failed;
    QTest::newRow("refused by the recorder") << 1 << 0 << QStringList{refused + " "} << failed;
    QTest::newRow("no answer") << 1 << 0 << QStringList{"timeout"} << silent;
    // The fake returns -1 from before the opening, so the opening's own request for item 1 is
    // refused. Item 1 is already current, so enter() hovers nothing.
    QTest::newRow("request the library refuses") << 1 << -1 << QStringList() << failed;
    // A readable answer arriving after the time-out, or after an unreadable one, takes the notice
    // away again.
    QTest::newRow("late answer read")
            << 1 << 0 << QStringList{"timeout", "2500 " + QString(kGeneralReply)} << "";
    QTest::newRow("unreadable, then read")
            << 1 << 0
            << QStringList{"2500 <GeneralConfig DevID=\"1", "2500 " + QString(kGeneralReply)} << "";
    // Entering another item drops the notice that the first page's unreadable reply raised.
    QTest::newRow("another page entered")
            << 1 << 0 << QStringList{"2500 <GeneralConfig DevID=\"1", "item 3"} << "";
    QTest::newRow("user list unreadable") << 2 << 0 << QStringList{"2510 <UserConfig"} << failed;
    // The information item needs both replies, and one unreadable reply is enough for the notice.
    // "calls 2" waits for the second request, which goes out after a gap.
    QTest::newRow("information: one of two unreadable")
            << 12 << 0
            << QStringList{"2515 <CloudConfig Passwd=",
                           "calls 2",
                           "3000 <SystemInfo CloudID=\"C1\"/>"}
            << failed;
    // The first reply is read but the second never comes, so the time-out notice is shown rather
    // than the failure one.
    QTest::newRow("information: the second never comes")
            << 12 << 0 << QStringList{"2515 <CloudConfig Passwd=\"Abc12345\"/>", "timeout"}
            << silent;
    // The peripherals item's two requests both go out before either is answered, hence "calls 2"
    // first.
    QTest::newRow("disk list unreadable")
            << 15 << 0 << QStringList{"calls 2", "3500 <DiskInfo", "3502 <S StoragePolicy=\"1\"/>"}
            << failed;
    QTest::newRow("storage strategy unreadable")
            << 15 << 0
            << QStringList{"calls 2",
                           "3500 " + QString(kDiskReply),
                           "3502 <StrategyConfig StoragePolicy=\"1\""}
            << failed;
    QTest::newRow("storage strategy refused")
            << 15 << 0 << QStringList{"calls 2", "3500 " + QString(kDiskReply), "refused 3502"}
            << failed;
    // The network page is read first, then the cloud password button asks again for the same type
    // as the information page; a failure there raises the notice too.
    QTest::newRow("cloud password unreadable")
            << 8 << 0
            << QStringList{"2005 <LANConfig DHCP=\"1\" Login=\"1\"/>",
                           "cloud",
                           "2515 <CloudConfig Passwd=\"Abc"}
            << failed;
    QTest::newRow("cloud password refused")
            << 8 << 0
            << QStringList{"2005 <LANConfig DHCP=\"1\" Login=\"1\"/>", "cloud", "refused 2515"}
            << failed;
    QTest::newRow("cloud password unanswered")
            << 8 << 0 << QStringList{"2005 <LANConfig DHCP=\"1\" Login=\"1\"/>", "cloud", "timeout"}
            << silent;
    QTest::newRow("stream capability unreadable") << 5 << 0 << QStringList{"2561 <Bad"} << failed;
    QTest::newRow("stream capability cut before the channel's list")
            << 5 << 0 << QStringList{"2561 <ChannelInfo>ChannelId=\"0\";<VideoCap CapList=\"19"}
            << failed;
    QTest::newRow("stream capability with an empty list")
            << 5 << 0
            << QStringList{"2561 <ChannelInfo>ChannelId=\"0\";<VideoCap CapList=\"\"/></ChannelInfo>"}
            << failed;
    // A capability reply for another channel is not a failure of this page, so no notice is shown.
    QTest::newRow("stream capability of another channel")
            << 5 << 0 << QStringList{"2561 <ChannelInfo>ChannelId=\"3\";</ChannelInfo>"} << "";
    QTest::newRow("preview titles without a channel's block")
            << 6 << 0 << QStringList{"2550 <Overlay ChannelId=\"99\"/>"} << failed;
}

void tst_NvrConfigDialog::failedRequestsSaidOnThePage()
{
    QFETCH(int, item);
    QFETCH(int, sendResult);
    QFETCH(QStringList, steps);
    QFETCH(QString, notice);
    // A 200 ms reply wait, so a "timeout" step ends well inside the 3000 ms that step() allows.
    m_dialog->replyWait()->setTimeoutMs(200);
    m_sdk->setResult(sendResult);
    openFor(*m_dialog, &m_recorder);
    m_sdk->clear();
    // Set both before the opening and again after clearing, so that both the opening's requests
    // and the item's own requests return sendResult.
    m_sdk->setResult(sendResult);
    enter(item);
    for (const QString &s : steps) {
        step(s);
        // A failed QTRY or QCOMPARE inside step() returns only from step(), so the loop has to
        // stop here itself.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(m_dialog->replyNotice()->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty()) {
        QCOMPARE(m_dialog->replyNotice()->text(), notice);
        // Below every page's own rows, inside the frame.
        QVERIFY(m_dialog->replyNotice()->geometry().bottom() < m_dialog->frameLine(3)->y());
    }
}

void tst_NvrConfigDialog::enter(int item)
{
    // Items map to categories as in navigation_data: item 5 to 4, item 8 to 7, item 12 to 11, item
    // 15 to 14.
    const int category = item <= 3 ? 0 : item <= 6 ? 4 : item == 8 ? 7 : item <= 13 ? 11 : 14;
    // Each label is hovered only when it changes, because a repeated hover sends again and would
    // change the counts that "calls n" waits for. Entering a category already makes its first item
    // current.
    if (m_dialog->currentCategory() != category)
        hover(*m_dialog, categoryLabelOf(*m_dialog, category));
    if (m_dialog->currentItem() != item)
        hover(*m_dialog, itemLabelOf(*m_dialog, item));
}

void tst_NvrConfigDialog::step(const QString &step)
{
    // The first word picks the action; rest keeps everything after the first space, spaces
    // included.
    const QString word = step.section(' ', 0, 0);
    const QString rest = step.section(' ', 1);
    if (word == "timeout") {
        // Waits up to 3000 ms for the notice that ends an unanswered wait.
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->replyNotice()->isVisible(), 3000);
    } else if (word == "calls") {
        // Waits until exactly n requests are recorded; more than n fails too.
        QTRY_COMPARE(m_sdk->calls().size(), rest.toInt());
    } else if (word == "item") {
        enter(rest.toInt());
    } else if (word == "again") {
        // The current item is hovered again, which repeats its requests, as itemTwiceSendsTwice
        // shows.
        hover(*m_dialog, itemLabelOf(*m_dialog, m_dialog->currentItem()));
    } else if (word == "cloud") {
        // Called by name through the meta-object system, as a click of the cloud password button
        // would.
        QMetaObject::invokeMethod(m_dialog->page<QSysCnfEthernetSetting>(),
                                  "onCloudPwSetBtnClicked");
    } else if (word == "send-refused") {
        // Applies to every request from now on, including those sent by the following "again".
        m_sdk->setResult(-1);
    } else if (word == "refused") {
        // A reply with empty text, the failure bit ORed onto the type, and handle 7.
        m_dialog->dispatchResponse("", int(0x80000000u | unsigned(rest.toInt())), 7);
    } else {
        // For example, "2500 <GeneralConfig .../>" dispatches the text after the first space with
        // type 2500 and handle 7.
        m_dialog->dispatchResponse(rest.toUtf8().constData(), word.toInt(), 7);
    }
}

QString tst_NvrConfigDialog::shown(const QString &probe) const
{
    // Pairs a value with the enabled state of the control that would save it; for example,
    // "12|on".
    const auto with = [](const QString &value, const QWidget *control) {
        return value + (control->isEnabled() ? "|on" : "|off");
    };
    if (probe == "general") {
        const auto *ui = m_dialog->page<QSysCnfGeneralSetting>()->form();
        return with(ui->m_lineEditDeviceID->text(), ui->m_btnSave);
    }
    if (probe == "users")
        return QString::number(
                m_dialog->page<QSysCnfUserSetting>()->form()->m_TableWidget->rowCount());
    if (probe == "time") {
        const auto *ui = m_dialog->page<QSysCnfTimeSetting>()->form();
        const int year = ui->m_dateTimeEditSystemTime->date().year();
        // Only the year is compared, and only as "2022" or not, so the expectation does not depend
        // on the rest of the date or time.
        return with(year == 2022 ? "2022" : "not 2022", ui->m_btnSave);
    }
    if (probe == "lan") {
        const auto *ui = m_dialog->page<QSysCnfEthernetSetting>()->form();
        return with(ui->m_lineEditIPAddress->text(), ui->m_btnSave);
    }
    if (probe == "cloud") {
        const QEthernetCloudPwSet *cloud
                = m_dialog->page<QSysCnfEthernetSetting>()->cloudPasswordDialog();
        // "|read" or "|none" tells whether the cloud password dialog holds a parsed reply.
        return cloud->form()->m_lineEditPassword->text() + (cloud->hasReply() ? "|read" : "|none");
    }
    if (probe == "maintain") {
        const auto *ui = m_dialog->page<QSynCnfMaintainSetting>()->form();
        return with(QString::number(ui->m_cbxSetTimeReboot->currentIndex()), ui->m_btnSave);
    }
    if (probe == "disks") {
        const auto *ui = m_dialog->page<QSysCnfPeripheralSetting>()->form();
        return with(QString::number(ui->m_TableWidget->rowCount()), ui->m_btnFormat);
    }
    if (probe == "policy") {
        const auto *ui = m_dialog->page<QSysCnfPeripheralSetting>()->form();
        return with(QString::number(ui->m_cbxHardDiskFull->currentIndex()), ui->m_cbxHardDiskFull);
    }
    if (probe == "info")
        return m_dialog->page<QSysCnfSystemInfo>()->form()->m_lineEditProductModel->text();
    if (probe == "stream") {
        const auto *page = m_dialog->page<QSysCnfStreamSetting>();
        return with(page->formLoaded() ? "loaded" : "empty", page->form().m_btnSave);
    }
    if (probe == "preview") {
        const auto *page = m_dialog->page<QSysCnfPreviewSetting>();
        return with(page->formLoaded() ? "loaded" : "empty", page->form().m_btnSave);
    }
    // A misspelt probe yields this text, which never equals an expected value, so the comparison
    // fails.
    return "<unknown probe>";
}

void tst_NvrConfigDialog::failedReReadTakesValuesBack_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("read");   // steps that fill the page
    QTest::addColumn<QStringList>("reRead"); // steps after the item is entered again
    QTest::addColumn<QString>("probe");      // see shown()
    QTest::addColumn<QString>("shownRead");  // after the first steps
    QTest::addColumn<QString>("shownAfter"); // after the failed re-read

    const QString lan = "2005 <LANConfig DHCP=\"0\" IPAddress=\"192.168.1.20\" Login=\"1\"/>";
    // The peripherals item sends two requests; both are awaited, then the disk list and the
    // storage strategy are answered.
    const QStringList disks = {
            "calls 2", "3500 " + QString(kDiskReply), "3502 <StrategyConfig StoragePolicy=\"1\"/>"};
    // A refused re-read resets the general page: the device ID goes back to "0" and save is
    // disabled.
    QTest::newRow("general refused") << 1 << QStringList{"2500 " + QString(kGeneralReply)}
                                     << QStringList{"refused 2500"} << "general"
                                     << "12|on"
                                     << "0|off";
    // An empty re-read list means the library refuses the request instead, with the same outcome.
    QTest::newRow("general: request not sent")
            << 1 << QStringList{"2500 " + QString(kGeneralReply)} << QStringList() << "general"
            << "12|on"
            << "0|off";
    QTest::newRow("users refused")
            << 2
            << QStringList{"2510 <UserConfig><Account Username=\"admin\" Password=\"pw123456\" "
                           "LoginStat=\"1\" Status=\"1\" LocalAuthority=\"111111111\" "
                           "RemoteAuthority=\"1111111111\"/></UserConfig>"}
            << QStringList{"refused 2510"} << "users"
            << "1"
            << "0";
    QTest::newRow("time unanswered") << 3 << QStringList{"2505 <T Time=\"2022-6-15 10:00:00\"/>"}
                                     << QStringList{"timeout"} << "time"
                                     << "2022|on"
                                     << "not 2022|off";
    QTest::newRow("network refused")
            << 8 << QStringList{lan} << QStringList{"refused 2005"} << "lan"
            << "192.168.1.20|on"
            << "|off";
    // A failed cloud password read touches only the cloud dialog: the addresses read just before
    // stay, and save stays usable.
    QTest::newRow("network: the cloud password unreadable keeps the addresses")
            << 8 << QStringList{lan, "cloud", "2515 <CloudConfig Passwd=\"Abc12345\"/>"}
            << QStringList{"2005 <LANConfig DHCP=\"0\" IPAddress=\"192.168.1.20\" Login=\"1\"/>",
                           "cloud",
                           "2515 <CloudConfig Passwd="}
            << "lan"
            << "192.168.1.20|on"
            << "192.168.1.20|on";
    QTest::newRow("cloud password unreadable")
            << 8 << QStringList{lan, "cloud", "2515 <CloudConfig Passwd=\"Abc12345\"/>"}
            << QStringList{lan, "cloud", "2515 <CloudConfig Passwd="} << "cloud"
            << "Abc12345|read"
            << "|none";
    QTest::newRow("maintenance unreadable")
            << 13 << QStringList{"3020 <M Enable=\"1\" Day=\"1\"/>"}
            << QStringList{"3020 <M Enable=\"1\" Day=\"2\""} << "maintain"
            << "1|on"
            << "8|off";
    // "calls 4" counts the re-entry's two requests on top of the first two.
    QTest::newRow("disk list refused")
            << 15 << disks
            << QStringList{"calls 4", "refused 3500", "3502 <StrategyConfig StoragePolicy=\"1\"/>"}
            << "disks"
            << "1|on"
            << "0|off";
    // No item: "Cover" would claim a setting the recorder did not give.
    QTest::newRow("storage strategy unreadable")
            << 15 << disks
            << QStringList{"calls 4", "3500 " + QString(kDiskReply), "3502 <StrategyConfig"}
            << "policy"
            << "1|on"
            << "-1|off";
    QTest::newRow("storage strategy unreadable keeps the disks")
            << 15 << disks
            << QStringList{"calls 4", "3500 " + QString(kDiskReply), "3502 <StrategyConfig"}
            << "disks"
            << "1|on"
            << "1|on";
    // The channel pages empty their form whenever they ask.
    QTest::newRow("stream refused")
            << 5
            << QStringList{"2561 <ChannelInfo>ChannelId=\"0\";<VideoCap CapList=\""
                           "1920x1080,H.264,0,4096,1024,8192,25,1,25,0,1;"
                           "704x576,H.264,1,512,128,1024,15,1,15,0,1\"/></ChannelInfo>",
                           "2560 <Encode ChannelId=\"0\" LockPara=\"1\"><EncodeConfig Stream=\"1\" "
                           "Resolution=\"1920x1080\" EncodeFormat=\"H.264\" BitRateControl=\"CBR\" "
                           "Initquant=\"50\" BitRate=\"4096\" FrameRate=\"12\"/></Encode>"}
            << QStringList{"refused 2561"} << "stream"
            << "loaded|on"
            << "empty|off";
    QTest::newRow("preview unreadable")
            << 6
            << QStringList{"2550 <Overlay ChannelId=\"0\" Enable=\"1\" Transparency=\"1\">"
                           "<TimeOverlay PosX=\"0\" PosY=\"0\" Format=\"yyyy-mm-dd hh:mm:ss\"/>"
                           "<TitleOverlay PosX=\"1\" PosY=\"1\" OsdTitle=\"Gate\" "
                           "DefaultOsdTitle=\"Camera\"/></Overlay>"}
            << QStringList{"2550 <Overlay ChannelId=\"0\""} << "preview"
            << "loaded|on"
            << "empty|off";
    // The information page saves nothing: what it shows stays.
    QTest::newRow("information refused")
            << 12
            << QStringList{"2515 <CloudConfig Passwd=\"Abc12345\"/>",
                           "calls 2",
                           "3000 <SystemInfo ProductModel=\"NVR-16\" CloudID=\"C1\"/>"}
            << QStringList{"calls 4", "2515 <CloudConfig Passwd=\"Abc12345\"/>", "refused 3000"}
            << "info"
            << "NVR-16"
            << "NVR-16";
}

void tst_NvrConfigDialog::failedReReadTakesValuesBack()
{
    QFETCH(int, item);
    QFETCH(QStringList, read);
    QFETCH(QStringList, reRead);
    QFETCH(QString, probe);
    QFETCH(QString, shownRead);
    QFETCH(QString, shownAfter);
    m_dialog->replyWait()->setTimeoutMs(200);
    openFor(*m_dialog, &m_recorder);
    m_sdk->clear();
    enter(item);
    for (const QString &s : read) {
        step(s);
        if (QTest::currentTestFailed())
            return;
    }
    // Good reads leave no notice, so the notice checked afterwards can come only from the re-read.
    QVERIFY(m_dialog->replyNotice()->isHidden());
    QCOMPARE(shown(probe), shownRead);
    // The item is entered again and its replies fail; without a request
    // (the library refusing it) the same.
    if (reRead.isEmpty())
        step("send-refused");
    step("again");
    for (const QString &s : reRead) {
        step(s);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(m_dialog->replyNotice()->isVisible());
    QCOMPARE(shown(probe), shownAfter);
    // The fake accepts sends again; cleanup replaces it anyway.
    m_sdk->setResult(0);
}

void tst_NvrConfigDialog::resultsComeToTheFront()
{
    openFor(*m_dialog, &m_recorder);
    // The dialog must be active first, or the activation checks below would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    QCOMPARE(m_dialog->dispatchResponse(kGeneralReply, CMD_NVR_GENERAL_CONFIG, 7), 0);
    auto *general = m_dialog->page<QSysCnfGeneralSetting>();
    QNvrWebMessageBox *box = m_dialog->messageBox();
    // Two rounds: in the second the box is probably still shown from the first, and must come to
    // the front again, not just stay visible behind the dialog.
    for (int round = 0; round < 2; ++round) {
        // The operator works on in the dialog: the box goes behind it.
        m_dialog->raise();
        m_dialog->activateWindow();
        QTRY_VERIFY(m_dialog->isActiveWindow());
        general->onSaveBtnClicked();
        // The matching set answer with handle 7 shows the result at once, without a time-out.
        m_dialog->dispatchResponse("", CMD_NVR_SET_GENERAL_CONFIG, 7);
        QCOMPARE(boxText(*m_dialog), QString("Config Success"));
        QVERIFY(box->isVisible());
        QTRY_VERIFY(box->isActiveWindow());
    }
}

void tst_NvrConfigDialog::newRecorderWipesThePages()
{
    openFor(*m_dialog, &m_recorder);
    auto *general = m_dialog->page<QSysCnfGeneralSetting>();
    QCOMPARE(m_dialog->dispatchResponse(kGeneralReply, CMD_NVR_GENERAL_CONFIG, 7), 0);
    m_dialog->setCloudPassword("abc12345");
    // A 60-second time-out keeps the save result waiting while the recorder changes.
    m_dialog->resultBox()->setTimeoutMs(60000);
    general->onSaveBtnClicked();
    QCOMPARE(m_dialog->resultBox()->waiting(), 1);
    m_dialog->hide();

    // A recorder with handle 8 and an address, different from the one the pages were filled from.
    RecorderRecord other{8, "127.0.0.22"};
    openFor(*m_dialog, &other);
    // Switching recorder clears the password and the waiting result, and resets the general page
    // to its defaults, with 7 resolutions instead of the reply's two.
    QVERIFY(m_dialog->cloudPassword().isEmpty());
    QCOMPARE(m_dialog->resultBox()->waiting(), 0);
    QCOMPARE(general->form()->m_lineEditDeviceID->text(), QString("0"));
    QCOMPARE(general->form()->m_cbxTransparency->currentIndex(), 0);
    QCOMPARE(general->form()->m_cbxResolution->count(), 7);
    QVERIFY(!general->form()->m_btnSave->isEnabled());
    // The first recorder's late reply changes nothing here.
    QCOMPARE(m_dialog->dispatchResponse(kGeneralReply, CMD_NVR_GENERAL_CONFIG, 7), -1);
    QVERIFY(!general->form()->m_btnSave->isEnabled());
    m_sdk->clear();
    // The attributes come in a different order here than in kGeneralReply, which the saved text
    // below does not follow.
    QCOMPARE(m_dialog->dispatchResponse(
                     "<GeneralConfig Language=\"CHS\" DevID=\"99\" Transparency=\"2\" "
                     "GuideEnable=\"1\" Resolution=\"1280*1024\"/>",
                     CMD_NVR_GENERAL_CONFIG,
                     8),
             0);
    QVERIFY(general->form()->m_btnSave->isEnabled());
    general->onSaveBtnClicked();
    // Save sends one set request, with the new recorder's handle 8.
    QCOMPARE(m_sdk->calls(), QStringList{"set 2520 h=8"});
    // The saved text lists the values in a fixed order (Language, Transparency, DevID, Resolution,
    // GuideEnable), each on its own CRLF-separated line, and closes with "\n/>".
    QCOMPARE(m_sdk->texts().first(),
             QByteArray("<GeneralConfig\r\nLanguage=\"CHS\"\r\nTransparency=\"2\"\r\n"
                        "DevID=\"99\"\r\nResolution=\"1280*1024\"\r\nGuideEnable=\"1\"\n/>"));

    // Without a log-in Apply stays usable and says so.
    RecorderRecord offline{0, "127.0.0.23"};
    // Handle 0 under local login means no log-in: save stays enabled, but pressing it only shows
    // the hint.
    openFor(*m_dialog, &offline);
    QVERIFY(general->form()->m_btnSave->isEnabled());
    m_sdk->clear();
    general->onSaveBtnClicked();
    QVERIFY(m_sdk->calls().isEmpty());
    QCOMPARE(boxText(*m_dialog), QString("Please Login Device First!"));
}

void tst_NvrConfigDialog::closingDropsWaitingResultsAndSecrets()
{
    openFor(*m_dialog, &m_recorder);
    QCOMPARE(m_dialog->dispatchResponse(kGeneralReply, CMD_NVR_GENERAL_CONFIG, 7), 0);
    m_dialog->setCloudPassword("abc12345");
    // A 200 ms result time-out, started by the save below, that closing must stop.
    m_dialog->resultBox()->setTimeoutMs(200);
    QSignalSpy shown(m_dialog->resultBox(), &NvrResultBox::resultShown);
    m_dialog->page<QSysCnfGeneralSetting>()->onSaveBtnClicked();
    // The close button is clicked while the save's result is still waiting.
    QTest::mouseClick(m_dialog->closeButton(), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_dialog->cloudPassword().isEmpty());
    // No time-out is left running and nothing was shown, so the dropped result cannot appear after
    // closing.
    QCOMPARE(runningTimers(m_dialog->resultBox()), 0);
    QCOMPARE(shown.count(), 0);
}

QTEST_MAIN(tst_NvrConfigDialog)
#include "tst_NvrConfigDialog.moc"
