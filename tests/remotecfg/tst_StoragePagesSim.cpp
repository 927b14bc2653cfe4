// The storage pages against a private simulator through the real device
// library, each shown in the host window with the camera's log-in handle:
// filled from the camera's 700 and 800 (a screenshot of each, the timed
// page's table included), a round trip per page (change, save, the answer
// reported, ask again, see it; the camera's block changed only in that
// page's element, typed markup characters kept as typed), and the faults:
// 720 refused or unanswered, a cut 700, a camera rebooting mid-save, and
// damaged 720 texts that change nothing.
#include "AccessPageHost.h"
#include "SimTestBase.h"

#include "common/Globals.h"
#include "devconfig/DeviceConfigCmd.h"
#include "remotecfg/ST_OffNetCapture_Widget.h"
#include "remotecfg/ST_OffNetVideo_Widget.h"
#include "remotecfg/ST_StoreSet_Widget.h"
#include "remotecfg/ST_TimeVideo_Widget.h"
#include "tests/support/SimProcess.h"

#include <QComboBox>
#include <QDomDocument>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QTimeEdit>
#include <QtTest>

using namespace rctest;

namespace {

// An element written out in one way whatever the attribute order:
// tag, sorted name="value" pairs (values as read), children in order.
QString canonical(const QDomElement &e)
{
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + "=\"" + map.item(i).nodeValue() + "\"";
    attributes.sort();
    QString out = "<" + e.tagName() + " " + attributes.join(' ') + ">";
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out += canonical(c);
    return out + "</" + e.tagName() + ">";
}

// The elements of a RecordConfig text by tag.
QMap<QString, QString> elementsOf(const QString &text)
{
    QMap<QString, QString> out;
    QDomDocument doc;
    if (!doc.setContent(text))
        return out;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        out.insert(e.tagName(), canonical(e));
    return out;
}

// The tags whose element differs between two blocks.
QStringList changedElements(const QString &before, const QString &after)
{
    const QMap<QString, QString> a = elementsOf(before);
    const QMap<QString, QString> b = elementsOf(after);
    QStringList out;
    for (auto it = b.begin(); it != b.end(); ++it)
        if (a.value(it.key()) != it.value())
            out << it.key();
    if (a.size() != b.size() || a.size() != 8)
        out << QStringLiteral("<element count %1/%2>").arg(a.size()).arg(b.size());
    return out;
}

QLineEdit *edit(QWidget *page, const char *name)
{
    return page->findChild<QLineEdit *>(QLatin1String(name));
}
QComboBox *combo(QWidget *page, const char *name)
{
    return page->findChild<QComboBox *>(QLatin1String(name));
}

} // namespace

class tst_StoragePagesSim : public SimTest<AccessPageHost>
{
    Q_OBJECT

    int m_handle = -1;

    std::string dev() const { return m_sim->device(0); }
    // The camera's record block now ("config <dev> 700" without "ok ").
    QString block()
    {
        const QString answer = control("config " + dev() + " 700");
        return answer.startsWith("ok ") ? answer.mid(3) : answer;
    }

    // Shows the page and waits until the camera's block filled it.
    template<class Page> Page *show()
    {
        auto *page = new Page(nullptr);
        m_host->showPage(page, m_handle);
        return QTest::qWaitFor([&] { return page->hasRecordBlock(); }, kHostWaitMs) ? page
                                                                                    : nullptr;
    }
    // Saves and waits for the box that reports the camera's answer.
    QString save(QWidget *page)
    {
        m_messages->messages.clear();
        page->findChild<QPushButton *>(QStringLiteral("save"))->click();
        (void)QTest::qWaitFor([&] { return !m_messages->messages.isEmpty(); }, 8000);
        return m_messages->last();
    }
    // Asks for the block again and waits for the reply to be shown.
    bool reload(RecordBlockPage *page)
    {
        const int before = m_host->messages;
        page->getRemoteConfigCmd(page->loginHandle());
        return QTest::qWaitFor([&] { return m_host->messages > before; }, kHostWaitMs);
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{
                        R"({"name": "Store", "kind": "ipc", "serial": "ST-CAM", "password": "pw"})"},
                R"("rebootMs": 1500)");
        QVERIFY(m_sim->ready());
        startHost();
        m_handle = m_host->login(dev(), "pw");
        QVERIFY(m_handle > 0);
    }
    void cleanupTestCase() { stopHost(); }
    void init() { m_messages->messages.clear(); }
    void cleanup() { m_host->closePage(); }

    void screenshots()
    {
        auto *store = show<ST_StoreSet_Widget>();
        QVERIFY(store);
        QCOMPARE(combo(store, "filesize")->currentText(), QString("20"));
        QVERIFY(saveShot(m_host.get(), "storepage_storeset.png"));
        auto *capture = show<ST_OffNetCapture_Widget>();
        QVERIFY(capture);
        QCOMPARE(edit(capture, "totaltake")->text(), QString("10"));
        QVERIFY(saveShot(m_host.get(), "storepage_offnetcapture.png"));
        auto *video = show<ST_OffNetVideo_Widget>();
        QVERIFY(video);
        QCOMPARE(edit(video, "record")->text(), QString("60"));
        QVERIFY(saveShot(m_host.get(), "storepage_offnetvideo.png"));
        auto *timed = show<ST_TimeVideo_Widget>();
        QVERIFY(timed);
        auto *model = qobject_cast<QStandardItemModel *>(
                timed->findChild<QTableView *>("spans")->model());
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(3, 1).data().toString(), QString("Everyday"));
        QVERIFY(saveShot(m_host.get(), "storepage_timevideo.png"));
        // The alarm block (800) came too: nothing was refused.
        QVERIFY(QTest::qWaitFor([&] { return m_host->messages >= 2; }, kHostWaitMs));
        QCOMPARE(m_messages->messages, QStringList());
    }

    // Change, save, ask again, see it; the camera's block changed in that
    // page's element only.
    void roundTrips_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("element");
        QTest::newRow("storage setting") << 0 << "Common";
        QTest::newRow("link-down capture") << 1 << "LinkdownCapture";
        QTest::newRow("link-down recording") << 2 << "LinkdownRecord";
        QTest::newRow("timed recording") << 3 << "ScheduleRecord";
    }
    void roundTrips()
    {
        QFETCH(int, page);
        QFETCH(QString, element);
        const QString before = block();
        RecordBlockPage *p = nullptr;
        std::function<void()> check;
        if (page == 0) {
            auto *s = show<ST_StoreSet_Widget>();
            QVERIFY(s);
            const int policy = 1 - combo(s, "policy")->currentIndex();
            combo(s, "policy")->setCurrentIndex(policy);
            p = s;
            check = [=] { QCOMPARE(combo(s, "policy")->currentIndex(), policy); };
        } else if (page == 1) {
            auto *s = show<ST_OffNetCapture_Widget>();
            QVERIFY(s);
            s->onClickedComboBoxEnable(1);
            edit(s, "totaltake")->setText("5\" a=\"<&"); // reaches the camera as typed
            p = s;
            check = [=] {
                QCOMPARE(edit(s, "totaltake")->text(), QString("5\" a=\"<&"));
                QCOMPARE(combo(s, "localstore")->currentIndex(), 1);
            };
        } else if (page == 2) {
            auto *s = show<ST_OffNetVideo_Widget>();
            QVERIFY(s);
            combo(s, "stream")->setCurrentIndex(0);
            edit(s, "record")->setText("120");
            p = s;
            check = [=] {
                QCOMPARE(edit(s, "record")->text(), QString("120"));
                QCOMPARE(combo(s, "stream")->currentIndex(), 0);
            };
        } else {
            auto *s = show<ST_TimeVideo_Widget>();
            QVERIFY(s);
            s->findChild<QComboBox *>("day")->setCurrentIndex(5);
            s->findChild<QTimeEdit *>("start")->setTime(QTime(10, 0));
            s->findChild<QTimeEdit *>("end")->setTime(QTime(11, 15));
            s->onAddTimeBtnClicked();
            auto *table = s->findChild<QTableView *>("spans");
            table->selectionModel()->select(table->model()->index(0, 0),
                                            QItemSelectionModel::Select
                                                    | QItemSelectionModel::Rows);
            s->onDeleteTimeBtnClicked();
            QStringList expected = s->timeList();
            QCOMPARE(expected.size(), 4);
            expected.sort(); // the camera sends them grouped by day
            p = s;
            check = [=] {
                QStringList now = s->timeList();
                now.sort();
                QCOMPARE(now, expected);
            };
        }
        QCOMPARE(save(p), QString("|Configuration successful"));
        QVERIFY(reload(p));
        check();
        QCOMPARE(changedElements(before, block()), QStringList({element}));
        if (page == 1) { // one attribute more would be the typed a
            const QString text = block();
            QVERIFY2(text.contains("TotalTakeTime=\"5&quot; a=&quot;&lt;&amp;\""),
                     qPrintable(text));
            QDomDocument doc;
            QVERIFY(doc.setContent(text));
            const QDomElement capture = doc.documentElement().firstChildElement("LinkdownCapture");
            QCOMPARE(capture.attributes().count(), 6);
            QCOMPARE(capture.attribute("TotalTakeTime"), QString("5\" a=\"<&"));
        }
    }

    // A refused or unanswered 720 is a failure and leaves the block alone
    // (the refused one) on the camera; a cut 700 changes nothing and, as the
    // first reply, blocks the save.
    void faults()
    {
        auto *s = show<ST_StoreSet_Widget>();
        QVERIFY(s);
        const QString before = block();
        combo(s, "sequence")->setCurrentIndex(1 - combo(s, "sequence")->currentIndex());
        QCOMPARE(control("fail " + dev() + " 720 on"), QString("ok"));
        QCOMPARE(save(s), QString("Error|Configuration failed"));
        QCOMPARE(control("fail " + dev() + " 720 off"), QString("ok"));
        QCOMPARE(block(), before);

        QCOMPARE(control("mute " + dev() + " 720 on"), QString("ok"));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(save(s), QString("Error|The device did not answer in time."));
        QVERIFY(clock.elapsed() >= 2500);
        QCOMPARE(control("mute " + dev() + " 720 off"), QString("ok"));

        // A cut reply: message, the page and the cache as they were.
        const std::string policy = RemoteConfigData::instance()->record.m_StoragePolicy_rc;
        const int index = combo(s, "filesize")->currentIndex();
        QCOMPARE(control("reply-once " + dev()
                         + " 700 <RecordConfig><Common LocalEnable=\"0\" Stor"),
                 QString("ok"));
        m_messages->messages.clear();
        QVERIFY(reload(s));
        QCOMPARE(m_messages->last(),
                 QString("Error|Failed to get the configuration from the device."));
        QCOMPARE(RemoteConfigData::instance()->record.m_StoragePolicy_rc, policy);
        QCOMPARE(combo(s, "filesize")->currentIndex(), index);

        // The same as the first reply of a page: nothing to save over.
        QCOMPARE(control("reply-once " + dev() + " 700 <RecordConfig><Common"), QString("ok"));
        auto *fresh = new ST_OffNetVideo_Widget(nullptr);
        m_host->showPage(fresh, m_handle);
        QVERIFY(QTest::qWaitFor([&] { return m_host->messages > 0; }, kHostWaitMs));
        QCOMPARE(save(fresh),
                 QString("Error|The recording configuration has not been read from the device yet; "
                         "nothing was saved."));
    }

    // 720 texts that are cut, not XML or without all eight elements are
    // refused by the camera and change nothing; a whole one replaces the
    // block (a schedule of a single day stays a single day).
    void damagedSets()
    {
        const QString before = block();
        const char *bad[] = {
                "<RecordConfig><Common LocalEnable=\"0\"",
                "not xml",
                "<RecordConfig><Common LocalEnable=\"0\" StorageSequence=\"0\" /></RecordConfig>",
        };
        for (const char *text : bad)
            QVERIFY(DeviceConfigCmd::instance()->setZKLocDVRConfig(
                            m_handle, CMD_SET_RECORD_CONFIG, text)
                    >= 0);
        QString whole = before;
        whole.replace(
                QRegularExpression("<EnableTimeList>.*</EnableTimeList>"),
                "<EnableTimeList><Workday Day=\"2\"><TimeSpan StartTime=\"01:00:00\" EndTime=\"02:00:00\"/>"
                "</Workday></EnableTimeList>");
        QVERIFY(whole != before);
        QVERIFY(DeviceConfigCmd::instance()->setZKLocDVRConfig(
                        m_handle, CMD_SET_RECORD_CONFIG, whole.toUtf8().constData())
                >= 0);
        QVERIFY(QTest::qWaitFor([&] { return block() != before; }, kHostWaitMs));
        QCOMPARE(changedElements(before, block()), QStringList({"ScheduleRecord"}));
        QCOMPARE(block().count("<Workday"), 1);
        QVERIFY(block().contains("LocalEnable=\"1\"")); // the damaged sets left Common alone
    }

    // The camera reboots while the page saves (its answer lost), or is down
    // when the page sends: a failure either way, nothing half-saved.
    void rebootMidSave()
    {
        auto *s = show<ST_OffNetVideo_Widget>();
        QVERIFY(s);
        const QString before = block();
        edit(s, "record")->setText("300");
        QCOMPARE(control("delay " + dev() + " 720 1000"), QString("ok"));
        m_messages->messages.clear();
        s->findChild<QPushButton *>(QStringLiteral("save"))->click();
        QCOMPARE(control("reboot " + dev()), QString("ok"));
        QVERIFY(QTest::qWaitFor([&] { return !m_messages->messages.isEmpty(); }, 8000));
        QVERIFY2(m_messages->last().startsWith("Error|"),
                 qPrintable(m_messages->last())); // lost or not sent
        QCOMPARE(control("delay " + dev() + " 720 0"), QString("ok"));
        QVERIFY(QTest::qWaitFor([&] { return control("state " + dev()).startsWith("ok online=1"); },
                                10000));
        const QStringList changed = changedElements(before, block());
        QVERIFY2(changed.isEmpty() || changed == QStringList({"LinkdownRecord"}),
                 qPrintable(changed.join(',')));

        QCOMPARE(control("offline " + dev()), QString("ok"));
        QVERIFY(QTest::qWaitFor(
                [&] { return !control("state " + dev()).contains("connections=1"); }, kHostWaitMs));
        // The library has seen the connection close: the send itself fails.
        QVERIFY(QTest::qWaitFor(
                [&] {
                    const int status = m_host->status(m_handle);
                    return status == ZK_STATUS_OFFLINE || status == ZK_STATUS_CONNECTION_LOST;
                },
                kHostWaitMs));
        QCOMPARE(save(s), QString("Error|Configuration failed"));
        QCOMPARE(control("online " + dev()), QString("ok"));
    }
};

QTEST_MAIN(tst_StoragePagesSim)
#include "tst_StoragePagesSim.moc"
