// The device management page with a scripted library over a private
// database: searched rows from records, the poll, adding found devices
// (cap, duplicates, credentials, a failed row), editing and deleting with
// events 1007-1009 checked against the stored rows, a store that is gone,
// the actions that need a device and the questions before destructive ones.
#include "DevMgmtFixture.h"

#include "devmgmt/AddClientDevDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/EditClientDevDlg.h"
#include "devmgmt/InputPasswordDlg.h"
#include "ui_AddClientDevDlg.h"
#include "ui_DeviceManageWidget.h"
#include "ui_EditClientDevDlg.h"
#include "ui_InputPasswordDlg.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

namespace {

QString cell(QStandardItemModel *model, int row, int column)
{
    const QStandardItem *item = model->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Collects one column from top to bottom in the model's current row order, so comparing the result
// against a list checks the sort order as well as the contents.
QStringList column(QStandardItemModel *model, int c)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << cell(model, row, c);
    return out;
}

// Gives an empty string when the hint box is hidden or its label is not a QLabel, so comparing
// against QString() means that no hint is on screen.
QString hint(DeviceManageWidget *page)
{
    auto *label = qobject_cast<QLabel *>(page->hintBox()->textLabel());
    return page->hintBox()->isVisible() && label ? label->text() : QString();
}

// Checks the first-column item of every searched row whose address is in the list. Addresses with
// no row are passed over silently, and rows that are already checked are left checked.
void checkRows(DeviceManageWidget *page, const QStringList &addresses)
{
    QStandardItemModel *model = page->searchModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (addresses.contains(cell(model, row, 0)))
            model->item(row, 0)->setCheckState(Qt::Checked);
    }
}

// Looks up the row by address and calls the double-click slot by name with an index in column 1 of
// that row. If the address has no row, QVERIFY records the failure and returns from this helper
// only.
void doubleClick(DeviceManageWidget *page, const QString &address)
{
    const int row = page->searchedRow(address);
    QVERIFY(row >= 0);
    QMetaObject::invokeMethod(page,
                              "SearchDevTableViewDoubleClicked",
                              Q_ARG(QModelIndex, page->searchModel()->index(row, 1)));
}

// Starts from the defaults that initDevice sets, then fills the text fields with qstrncpy, which
// cuts at the buffer size and always terminates. The name is the address, which is why the added
// table's name column shows addresses in several tests.
DeviceConfig clientDevice(const QString &address, const char *serial)
{
    DeviceConfig d;
    DeviceManager::initDevice(&d);
    qstrncpy(d.address, address.toLatin1().constData(), sizeof d.address);
    qstrncpy(d.name, address.toLatin1().constData(), sizeof d.name);
    qstrncpy(d.serialNumber, serial, sizeof d.serialNumber);
    qstrncpy(d.group, "Default", sizeof d.group);
    qstrncpy(d.user, "admin", sizeof d.user);
    qstrncpy(d.password, "pw", sizeof d.password);
    return d;
}

// Types a device into the add dialog as the operator would, presses OK and
// returns what the dialog then says; the dialog is closed if it stayed open.
QString
submitAddDialog(AddClientDevDlg *dialog, const QString &name, const QString &address, int type = -1)
{
    dialog->form()->m_DevNamelineEdit->setText(name);
    dialog->form()->m_IPlineEdit->setText(address);
    if (type >= 0)
        dialog->form()->m_DevTypeCmbBox->setCurrentIndex(type);
    dialog->form()->m_UserNamelineEdit->setText("admin");
    dialog->form()->m_PassWdlineEdit->setText("pw");
    // The message label is read after OK is pressed, so it holds whatever the dialog's own checks
    // wrote on submit.
    QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
    const QString shown = dialog->form()->m_lblTextInfo->text();
    // Closing only when still open: for an address that is already listed, the dialog has already
    // closed itself.
    if (dialog->isVisible())
        dialog->reject();
    return shown;
}

} // namespace

// Each test builds a fresh page in init and drops it in cleanup. The scripted library, the store
// scope, the event sink and the question recorder it drives come from PageTestBase.
class tst_DeviceManageWidget : public PageTestBase
{
    Q_OBJECT

    std::unique_ptr<DeviceManageWidget> m_page;

    // Calls the timer slot directly, so each poll is exactly one tick, at the moment the test
    // chooses.
    void poll() { QMetaObject::invokeMethod(m_page.get(), "OnDevSearchTimer"); }
    void startSearch()
    {
        // An interval of one hour means the real timer never fires during a test. It is set before
        // the click that starts the search, so the timer starts with it.
        m_page->setSearchIntervalMs(3600 * 1000); // polled by hand
        QTest::mouseClick(m_page->form()->m_SearchDevBtn, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // The scope is set up before the page is made, so the page is created with the private
        // database and the scripted library already in place.
        setUpScope();
        m_page = std::make_unique<DeviceManageWidget>();
        // A fixed size followed by an explicit layout gives every test the same widget geometry.
        m_page->resize(982, 656);
        m_page->layoutWidgets();
    }
    void cleanup()
    {
        // The page is destroyed before the scope is torn down, so it goes away while the store it
        // used still exists.
        m_page.reset();
        tearDownScope();
    }

    void searchedRowFromRecord_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("netcomSupport");
        QTest::addColumn<int>("netcomState");
        QTest::addColumn<quint32>("marker");
        QTest::addColumn<QByteArray>("channelHex");
        QTest::addColumn<QStringList>("cells"); // kind, cloud id, netcom, channel name
        // Only the row carrying ZK_CLOUD_MARKER expects the cloud id "C1" to be shown. The channel
        // hex "414243" is expected to read back as "ABC", two hex digits per character.
        QTest::newRow("camera, netcom open")
                << QByteArray("IPC-A1") << 0xFF << 1 << quint32(ZK_CLOUD_MARKER)
                << QByteArray("414243") << QStringList{"IPC", "C1", "Open", "ABC"};
        QTest::newRow("camera, netcom closed")
                << QByteArray("IPC-A1") << 0xFF << 0 << 0u << QByteArray()
                << QStringList{"IPC", "", "Close", ""};
        // A nonzero marker that is not the cloud marker still leaves the cloud id cell empty. With
        // support 0, the netcom cell reads "Not Support" even though the state is 1.
        QTest::newRow("camera without support")
                << QByteArray("IPC-A1") << 0 << 1 << 0x04030201u << QByteArray()
                << QStringList{"IPC", "", "Not Support", ""};
        // A recorder that reports support 0xFF and an open state still shows "Not Support", so the
        // netcom column is filled from these fields only for cameras.
        QTest::newRow("recorder with the bytes")
                << QByteArray("NVR-16") << 0xFF << 1 << 0u << QByteArray()
                << QStringList{"NVR", "", "Not Support", ""};
        QTest::newRow("video server") << QByteArray("DVS4-DM365") << 0 << 0 << 0u << QByteArray()
                                      << QStringList{"DVS", "", "Not Support", ""};
        QTest::newRow("decoder") << QByteArray("DEC-DM365") << 0 << 0 << 0u << QByteArray()
                                 << QStringList{"Decoder", "", "Not Support", ""};
        QTest::newRow("m decoder") << QByteArray("MDEC-DM365") << 0 << 0 << 0u << QByteArray()
                                   << QStringList{"Decoder", "", "Not Support", ""};
        // One extra character turns a decoder type into a camera, so the type is matched as a
        // whole string and not by its prefix.
        QTest::newRow("decoder name prefix is a camera")
                << QByteArray("DEC-DM3650") << 0 << 0 << 0u << QByteArray()
                << QStringList{"IPC", "", "Not Support", ""};
        QTest::newRow("NV is a camera") << QByteArray("NV") << 0 << 0 << 0u << QByteArray()
                                        << QStringList{"IPC", "", "Not Support", ""};
        QTest::newRow("GBK channel name")
                << QByteArray("IPC") << 0 << 0 << 0u << QByteArray("C4E3BAC3")
                << QStringList{"IPC", "", "Not Support", QString::fromUtf8("你好")};
        // 256 hex digits and no terminator: read within the field.
        QTest::newRow("full channel field")
                << QByteArray("IPC") << 0 << 0 << 0u << QByteArray(256, '4')
                << QStringList{"IPC", "", "Not Support", QString(128, QChar('D'))};
    }
    void searchedRowFromRecord()
    {
        QFETCH(QByteArray, type);
        QFETCH(int, netcomSupport);
        QFETCH(int, netcomState);
        QFETCH(quint32, marker);
        QFETCH(QByteArray, channelHex);
        QFETCH(QStringList, cells);
        // cloudId is always set to "C1", so whether it appears depends only on the marker.
        SearchDevInfo info = searchRecord("S1", type.constData(), "10.0.0.9");
        info.netcomSupport = uint8_t(netcomSupport);
        info.netcomState = uint8_t(netcomState);
        info.cloudMarker = marker;
        std::strcpy(info.cloudId, "C1");
        // Copies the hex digits without a terminator. An empty QByteArray copies zero bytes and
        // leaves the field as searchRecord set it, which the empty expected channel name relies
        // on.
        std::memcpy(info.channelName, channelHex.constData(), size_t(channelHex.size()));
        std::strcpy(info.fsVersion, "IPC_A1-2.0");
        m_library->records = {info};
        startSearch();
        // One poll after the start reads the single record into the table.
        poll();
        QStandardItemModel *model = m_page->searchModel();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE((QStringList{cell(model, 0, 1),
                              cell(model, 0, 3),
                              cell(model, 0, 4),
                              cell(model, 0, 5)}),
                 cells);
        QCOMPARE(cell(model, 0, 0), QString("10.0.0.9"));
        QCOMPARE(model->item(0, 0)->data(DeviceManageWidget::kSortRole).toUInt(), 0x0A000009u);
        QCOMPARE(cell(model, 0, 6), QString("IPC_A1-2.0"));
        QVERIFY(model->item(0, 0)->isCheckable());
    }

    void pollReadsNewIndicesSkipsFailuresAndSorts()
    {
        m_library->records = {searchRecord("A", "IPC", "10.0.0.10"),
                              searchRecord("B", "IPC", "10.0.0.9"),
                              searchRecord("C", "IPC", "10.0.0.2")};
        startSearch();
        // Starting the search only calls "start" on the library; no record is read until the first
        // poll.
        QCOMPARE(m_library->calls, QStringList{"start"});
        poll();
        // The order is numeric: .2, .9, .10. A text sort would have put .10 before .2.
        QCOMPARE(column(m_page->searchModel(), 0),
                 (QStringList{"10.0.0.2", "10.0.0.9", "10.0.0.10"}));
        QCOMPARE(m_page->form()->m_lbSearchDevNum->text(), QString("3"));
        // A click on the IP header right after the poll sorts the other way.
        QMetaObject::invokeMethod(m_page.get(), "onSearchDevTableViewSort", Q_ARG(int, 0));
        QCOMPARE(column(m_page->searchModel(), 0),
                 (QStringList{"10.0.0.10", "10.0.0.9", "10.0.0.2"}));

        // Two more, the first of them unreadable: skipped for good.
        m_library->records << searchRecord("D", "IPC", "10.0.0.50")
                           << searchRecord("E", "IPC", "10.0.0.1");
        // The record at index 3 (D) fails to read. Both 3 and 4 are tried, D gets no row, and E is
        // added.
        m_library->failingReads = {3};
        m_library->reads.clear();
        poll();
        QCOMPARE(m_library->reads, (QVector<int>{3, 4}));
        QCOMPARE(column(m_page->searchModel(), 0),
                 (QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.9", "10.0.0.10"})); // ascending again
        // The label shows the library's count (5), not the table's 4 rows.
        QCOMPARE(m_page->form()->m_lbSearchDevNum->text(), QString("5"));
        m_library->failingReads.clear();
        m_library->reads.clear();
        poll();
        // Reading resumes past the highest index already tried, so a failed index is not retried
        // while the count holds.
        QVERIFY(m_library->reads.isEmpty()); // index 3 is never read again

        // A count that drops: nothing removed, the label follows, reading
        // goes on from the lower count.
        m_library->forcedCount = 4;
        poll();
        QCOMPARE(m_page->form()->m_lbSearchDevNum->text(), QString("4"));
        QCOMPARE(m_page->searchModel()->rowCount(), 4);
        m_library->forcedCount = -1;
        poll();
        // Because the count dropped to 4, the read position went back to 4, and the entry at index
        // 4 is read a second time once the real count of 5 returns.
        QCOMPARE(m_library->reads, QVector<int>{4});
        // The results list now holds 5 entries while the table showed 4 rows before this poll, so
        // the list and the table are counted separately.
        QCOMPARE(m_page->searchResults().size(), 5);

        // Stop, start: the table and the list start over.
        QTest::mouseClick(m_page->form()->m_SearchDevBtn, Qt::LeftButton);
        QCOMPARE(m_page->form()->m_SearchDevBtn->text(), QString("Start SearchDev"));
        QVERIFY(!m_page->isSearching());
        QTest::mouseClick(m_page->form()->m_SearchDevBtn, Qt::LeftButton);
        QCOMPARE(m_page->searchModel()->rowCount(), 0);
        QVERIFY(m_page->searchResults().isEmpty());
    }

    void clientDevicesAreListedNotShown()
    {
        // Matches the record S5 by both address and serial, so that found device is kept in the
        // results list but gets no row.
        LiveDevice both{clientDevice("10.0.0.5", "S5")};
        // Same address as record S6 but a different serial, so S6 still gets a row.
        LiveDevice onlyAddress{clientDevice("10.0.0.6", "OTHER")};
        m_scope->registry()->addDevice(&both, nullptr);
        m_scope->registry()->addDevice(&onlyAddress, nullptr);
        m_library->records = {searchRecord("S5", "IPC", "10.0.0.5"),
                              searchRecord("S6", "IPC", "10.0.0.6"),
                              searchRecord("S7", "IPC", "010.0.0.7")};
        startSearch();
        poll();
        // Known by address and serial: listed only. Leading zeros: never a row.
        QCOMPARE(column(m_page->searchModel(), 0), QStringList{"10.0.0.6"});
        QCOMPARE(m_page->searchResults().size(), 3);
    }

    void addingRespectsTheCap_data()
    {
        // The cap is 256 client devices in all. 250 already listed plus 6 fills it exactly; a
        // seventh or eighth checked device is left out.
        QTest::addColumn<int>("clients");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("hintText");
        QTest::addColumn<bool>("prompted"); // no factory log-in: every device asks its password
        // With 255 listed, the double click adds the last one allowed.
        QTest::newRow("255 + double click") << 255 << 0 << 1 << QString() << false;
        QTest::newRow("256: the maximum")
                << 256 << 0 << 0
                << QString("The maximum number of device management has been reached") << false;
        QTest::newRow("250 + 6") << 250 << 6 << 6 << QString("Add device success") << false;
        QTest::newRow("250 + 7: only 6") << 250 << 7 << 6 << QString("Add device success") << false;
        QTest::newRow("250 + 8 asking: 6 asked")
                << 250 << 8 << 6 << QString("Add device success") << true;
    }
    void addingRespectsTheCap()
    {
        QFETCH(int, clients);
        QFETCH(int, checked);
        QFETCH(int, added);
        QFETCH(QString, hintText);
        QFETCH(bool, prompted);
        for (int i = 0; i < clients; ++i) {
            // Address 10.1.(i/200).(i%200+1); for example i = 255 gives 10.1.1.56. The serials C0,
            // C1, … are all different, so no duplicate check is triggered by these devices.
            DeviceConfig d = clientDevice(QString("10.1.%1.%2").arg(i / 200).arg(i % 200 + 1),
                                          QByteArray("C" + QByteArray::number(i)).constData());
            m_scope->registry()->addDevice(&d, nullptr);
        }
        // The page is reloaded so that its added table matches the registry before the cap is
        // checked.
        m_page->reloadAddedDevices();
        QCOMPARE(m_page->addedModel()->rowCount(), clients);
        QStringList addresses;
        // The double-click rows (checked = 0) still need one found device to click.
        for (int i = 0; i < qMax(1, checked); ++i) {
            addresses << QString("10.2.0.%1").arg(i + 1);
            // The last argument is the record's factory log-in flag. Rows that expect prompts get
            // records without it, so each of those devices asks for a password.
            m_library->records << searchRecord(QByteArray("N" + QByteArray::number(i)).constData(),
                                               "IPC",
                                               addresses.last().toLatin1().constData(),
                                               "admin",
                                               !prompted);
        }
        startSearch();
        poll();
        PromptAnswer answer;
        // The answerer handles the password dialogs for as long as it is alive; answer.asked
        // counts them.
        auto answerer = answerPrompts(&answer);
        if (checked == 0) {
            doubleClick(m_page.get(), addresses.first());
            // Delivers the events posted to the sink, so the added event from the double click is
            // there to be counted below.
            QCoreApplication::sendPostedEvents(m_sink.get());
        } else {
            checkRows(m_page.get(), addresses);
            QTest::mouseClick(m_page->form()->m_AddDevToClientBtn, Qt::LeftButton);
        }
        QCOMPARE(m_page->addedModel()->rowCount(), clients + added);
        QCOMPARE(m_scope->rows().size(), added);
        // Added devices leave the search table. For 250 + 7, 7 − 6 leaves 1 row; for the double
        // click, 1 − 1 leaves none.
        QCOMPARE(m_page->searchModel()->rowCount(), qMax(1, checked) - added);
        if (!hintText.isEmpty())
            QCOMPARE(hint(m_page.get()), hintText);
        // No password is asked for a device the cap leaves out.
        QCOMPARE(answer.asked, prompted ? added : 0);
        // One add action raises at most one event, and its value is the number of devices added.
        const auto events = m_sink->ofType(EVENT_DEVICES_ADDED);
        QCOMPARE(events.size(), added ? 1 : 0);
        if (added)
            QCOMPARE(events.first().value, added);
    }

    void credentials_data()
    {
        QTest::addColumn<bool>("button");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("acceptPrompt");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<QByteArray>("storedUser"); // empty: nothing stored
        QTest::addColumn<QByteArray>("storedPassword");
        // Each case runs twice, once through the add button on a checked row and once through a
        // double click, and the two paths must store the same thing.
        for (bool button : {false, true}) {
            const QByteArray how = button ? "button: " : "double click: ";
            // Only user admin, the flag set and the setting equal to "admin123" together skip the
            // prompt, and those credentials are stored. Each other case prompts once and stores
            // what the prompt answered.
            QTest::newRow(how + "factory log-in")
                    << button << QByteArray("admin") << true << "admin123" << true << 0
                    << QByteArray("admin") << QByteArray("admin123");
            QTest::newRow(how + "no default setting")
                    << button << QByteArray("admin") << true << "" << true << 1 << QByteArray("u2")
                    << QByteArray("p2");
            QTest::newRow(how + "changed password")
                    << button << QByteArray("admin") << false << "admin123" << true << 1
                    << QByteArray("u2") << QByteArray("p2");
            QTest::newRow(how + "other user") << button << QByteArray("guest") << true << "admin123"
                                              << true << 1 << QByteArray("u2") << QByteArray("p2");
            // A rejected prompt stores nothing.
            QTest::newRow(how + "prompt rejected")
                    << button << QByteArray("admin") << false << "admin123" << false << 1
                    << QByteArray() << QByteArray();
        }
    }
    void credentials()
    {
        QFETCH(bool, button);
        QFETCH(QByteArray, user);
        QFETCH(bool, flag);
        QFETCH(QString, setting);
        QFETCH(bool, acceptPrompt);
        QFETCH(int, prompts);
        QFETCH(QByteArray, storedUser);
        QFETCH(QByteArray, storedPassword);
        // The default password setting is written before the search, so the page reads it when the
        // device is added.
        AppSettings::setValue("Security/DefaultDevicePassword", setting);
        // An NVR type is used so the stored type and ports show the recorder defaults.
        m_library->records = {searchRecord("S1", "NVR-8", "10.0.0.8", user.constData(), flag)};
        startSearch();
        poll();
        PromptAnswer answer;
        answer.accept = acceptPrompt;
        auto answerer = answerPrompts(&answer);
        if (button) {
            checkRows(m_page.get(), {"10.0.0.8"});
            QTest::mouseClick(m_page->form()->m_AddDevToClientBtn, Qt::LeftButton);
        } else {
            doubleClick(m_page.get(), "10.0.0.8");
        }
        QCOMPARE(answer.asked, prompts);
        const auto rows = m_scope->rows();
        QCOMPARE(rows.contains("S1"), !storedUser.isEmpty());
        if (storedUser.isEmpty()) {
            // After a rejected prompt, the found device stays in the search table.
            QCOMPARE(m_page->searchModel()->rowCount(), 1);
            return;
        }
        const DeviceRow row = rows.value("S1");
        QCOMPARE(QByteArray(row.user), storedUser);
        QCOMPARE(QByteArray(row.pwd), storedPassword);
        // A recorder is stored with type 1, PTZ port 555 and video port 554, and the added table
        // names its kind "NVR".
        QCOMPARE(row.type, 1);
        QCOMPARE(row.ptz_port, 555);
        QCOMPARE(row.video_port, 554);
        QCOMPARE(QByteArray(row.dev_group), QByteArray("Default"));
        QCOMPARE(cell(m_page->addedModel(), 0, 3), QString("NVR"));
    }

    void duplicates()
    {
        LiveDevice known{clientDevice("10.0.0.1", "KNOWN")};
        m_scope->registry()->addDevice(&known, nullptr);
        m_page->reloadAddedDevices();
        // Same serial at another address, and the same address with another serial.
        m_library->records = {searchRecord("KNOWN", "IPC", "10.0.0.2"),
                              searchRecord("NEW1", "IPC", "10.0.0.1"),
                              searchRecord("NEW2", "IPC", "10.0.0.3"),
                              searchRecord("NEW3", "IPC", "10.0.0.4")};
        startSearch();
        poll();
        QCOMPARE(m_page->searchModel()->rowCount(), 4);
        doubleClick(m_page.get(), "10.0.0.2");
        // Adding a single device that is a duplicate gives the duplicate hint and stores nothing,
        // whether the double click or the button is used.
        QCOMPARE(hint(m_page.get()), QString("The device has been added"));
        checkRows(m_page.get(), {"10.0.0.1"});
        QTest::mouseClick(m_page->form()->m_AddDevToClientBtn, Qt::LeftButton);
        QCOMPARE(hint(m_page.get()), QString("The device has been added"));
        QCOMPARE(m_scope->rows().size(), 0);

        // Three checked, one of them known: two added, no duplicate hint.
        checkRows(m_page.get(), {"10.0.0.1", "10.0.0.3", "10.0.0.4"});
        QTest::mouseClick(m_page->form()->m_AddDevToClientBtn, Qt::LeftButton);
        QCOMPARE(m_scope->rows().keys(), (QList<QString>{"NEW2", "NEW3"}));
        QCOMPARE(hint(m_page.get()), QString("Add device success"));
        // The select-all box is cleared after an add.
        QVERIFY(!m_page->form()->m_SearchAllChkBox->isChecked());
    }

    void oneFailedRowOfMany()
    {
        // The trigger aborts only the insert of serial BAD, so one row of the batch fails while
        // the others go through.
        QVERIFY(m_scope->exec(
                "CREATE TRIGGER refuse BEFORE INSERT ON tb_dev_info WHEN NEW.sn = 'BAD' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        m_library->records = {searchRecord("GOOD1", "IPC", "10.0.0.1"),
                              searchRecord("BAD", "IPC", "10.0.0.2"),
                              searchRecord("GOOD2", "IPC", "10.0.0.3")};
        startSearch();
        poll();
        checkRows(m_page.get(), {"10.0.0.1", "10.0.0.2", "10.0.0.3"});
        QTest::mouseClick(m_page->form()->m_AddDevToClientBtn, Qt::LeftButton);
        QCOMPARE(m_scope->rows().keys(), (QList<QString>{"GOOD1", "GOOD2"}));
        QCOMPARE(column(m_page->addedModel(), 1), (QStringList{"10.0.0.1", "10.0.0.3"}));
        // The row that failed stays in the search table so it can be added again.
        QCOMPARE(column(m_page->searchModel(), 0), QStringList{"10.0.0.2"}); // still to be added
        QCOMPARE(hint(m_page.get()), QString("These devices could not be added: 10.0.0.2"));
        const auto added = m_sink->ofType(EVENT_DEVICES_ADDED);
        QCOMPARE(added.size(), 1);
        // The event lists all three devices, and storeResults gives each one's outcome in order: 0
        // when stored, −1 when refused.
        QCOMPARE(added.first().devices.size(), 3);
        QCOMPARE(added.first().storeResults,
                 (QVector<int>{0, -1, 0})); // the main window leaves it out
        // The device whose row was refused is not put in the registry.
        QVERIFY(!m_scope->registry()->findDevice("10.0.0.2"));
        QVERIFY(m_scope->registry()->findDevice("10.0.0.3"));

        // One device alone: no row, no event, a failure hint.
        doubleClick(m_page.get(), "10.0.0.2");
        QCoreApplication::sendPostedEvents(m_sink.get());
        QCOMPARE(m_sink->ofType(EVENT_DEVICES_ADDED).size(), 1);
        QCOMPARE(hint(m_page.get()), QString("Add device failure"));
        QCOMPARE(m_page->addedModel()->rowCount(), 2);
    }

    void editStoresOnlyEditedColumns()
    {
        LiveDevice device{clientDevice("10.0.0.1", "E1")};
        DeviceRow row{};
        qstrncpy(row.ip, "10.0.0.1", sizeof row.ip);
        qstrncpy(row.name, "old", sizeof row.name);
        qstrncpy(row.sn, "E1", sizeof row.sn);
        qstrncpy(row.dev_group, "Default", sizeof row.dev_group);
        qstrncpy(row.user, "admin", sizeof row.user);
        qstrncpy(row.pwd, "pw", sizeof row.pwd);
        // status, play_status and ptz_port are not in the edit dialog. They are set here so the
        // test can show that the update leaves them as stored.
        qstrncpy(row.play_status, "1,0,2", sizeof row.play_status);
        row.status = 7;
        row.ptz_port = 8091;
        row.video_port = 554;
        // Saving fills in row.id, and the live device takes that id so the edit can find its
        // stored row.
        QCOMPARE(cms_db_saveDevices("admin", &row, 1, 0), 0);
        device.dbId = row.id;
        m_scope->registry()->addDevice(&device, nullptr);
        m_page->reloadAddedDevices();
        // Edit acts on the selected row of the added table.
        m_page->form()->m_AddDevTableView->selectRow(0);

        bool addressEditable = true;
        // The callback is given each modal window. It returns false for anything that is not the
        // edit dialog, which leaves that window alone.
        auto answerer = std::make_unique<ModalAnswerer>([&addressEditable](QWidget *modal) {
            auto *dialog = qobject_cast<EditClientDevDlg *>(modal);
            if (!dialog)
                return false;
            addressEditable = dialog->form()->m_IPlineEdit->isEnabled();
            dialog->form()->m_DevNamelineEdit->setText("Door");
            dialog->form()->m_PassWdlineEdit->setText("new");
            // "00555" is stored as 555, so the port text is read as a number and leading zeros are
            // dropped.
            dialog->form()->m_VideoPortlineEdit->setText("00555");
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            return true;
        });
        QMetaObject::invokeMethod(m_page.get(), "onEditDevBtnClicked");
        // The address field is disabled in the edit dialog.
        QVERIFY(!addressEditable);
        const DeviceRow stored = m_scope->rows().value("E1");
        QCOMPARE(QByteArray(stored.name), QByteArray("Door"));
        QCOMPARE(QByteArray(stored.pwd), QByteArray("new"));
        QCOMPARE(stored.video_port, 555);
        QCOMPARE(stored.status, 7);                                    // kept
        QCOMPARE(QByteArray(stored.play_status), QByteArray("1,0,2")); // kept
        QCOMPARE(stored.ptz_port, 8091);                               // kept
        const auto edited = m_sink->ofType(EVENT_DEVICE_EDITED);
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.first().value, 1);
        QCOMPARE(QByteArray(edited.first().devices[0].name), QByteArray("Door"));
        // The event carries the edited device with its new stream port.
        QCOMPARE(edited.first().devices[0].streamPort, 555);
        QCOMPARE(cell(m_page->addedModel(), 0, 0), QString("Door"));

        // The stored port survives the next log-in's load.
        DeviceManager reloaded;
        QCOMPARE(reloaded.loadDevices(), 0);
        QCOMPARE(reloaded.findDevice("10.0.0.1")->streamPort, 555);
    }

    void failedEditStaysOpen_data()
    {
        QTest::addColumn<QByteArray>("sql");
        // One way to fail is a trigger that refuses every update.
        QTest::newRow("update refused")
                << QByteArray("CREATE TRIGGER refuse BEFORE UPDATE ON tb_dev_info "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The other is an update that finds no row because the table was emptied; it is treated as
        // a failure just like a refused update.
        QTest::newRow("row gone") << QByteArray("DELETE FROM tb_dev_info");
    }
    void failedEditStaysOpen()
    {
        QFETCH(QByteArray, sql);
        LiveDevice device{clientDevice("10.0.0.1", "E1")};
        DeviceRow row{};
        qstrncpy(row.ip, "10.0.0.1", sizeof row.ip);
        qstrncpy(row.sn, "E1", sizeof row.sn);
        QCOMPARE(cms_db_saveDevices("admin", &row, 1, 0), 0);
        m_scope->registry()->addDevice(&device, nullptr);
        m_page->reloadAddedDevices();
        m_page->form()->m_AddDevTableView->selectRow(0);
        // The SQL runs after the page has loaded the device, so the page still lists it while the
        // store no longer accepts the change.
        QVERIFY(m_scope->exec(sql.constData()));
        QString message;
        bool stillOpen = false;
        auto answerer = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            auto *dialog = qobject_cast<EditClientDevDlg *>(modal);
            if (!dialog)
                return false;
            dialog->form()->m_DevNamelineEdit->setText("Door");
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            // The message and visibility are read right after OK, while the dialog is still up;
            // reject then closes it so the page's call returns.
            message = dialog->form()->m_lblTextInfo->text();
            stillOpen = dialog->isVisible();
            dialog->reject();
            return true;
        });
        QMetaObject::invokeMethod(m_page.get(), "onEditDevBtnClicked");
        QCOMPARE(message, QString("Save failed, the device was not changed"));
        QVERIFY(stillOpen);
        QVERIFY(m_sink->ofType(EVENT_DEVICE_EDITED).isEmpty());
        // The name column still shows the old name, which clientDevice set to the address.
        QCOMPARE(cell(m_page->addedModel(), 0, 0), QString("10.0.0.1"));
    }

    void deleteReturnsFoundDevicesOnce()
    {
        m_library->records
                = {searchRecord("D1", "IPC", "10.0.0.1"), searchRecord("D2", "IPC", "10.0.0.2")};
        startSearch();
        poll();
        checkRows(m_page.get(), {"10.0.0.1", "10.0.0.2"});
        QTest::mouseClick(m_page->form()->m_AddDevToClientBtn, Qt::LeftButton);
        // Both found devices were added, so the search table is empty.
        QCOMPARE(m_page->searchModel()->rowCount(), 0);
        // The serial prefix DV_ is the one a hand-added device receives, and such a device has no
        // search record to return to.
        LiveDevice byHand{clientDevice("10.0.0.3", "DV_1")};
        m_scope->registry()->addDevice(&byHand, nullptr);
        m_page->reloadAddedDevices();
        QCOMPARE(m_page->addedModel()->rowCount(), 3);

        // A row that is already back (the live view returned it) does not double.
        m_page->restoreSearchedRow(m_scope->registry()->findDevice("10.0.0.1"));
        QCOMPARE(m_page->searchModel()->rowCount(), 1);

        for (int row = 0; row < 3; ++row)
            m_page->addedModel()->item(row, 0)->setCheckState(Qt::Checked);
        QTest::mouseClick(m_page->form()->m_DelDevBtn, Qt::LeftButton);
        QCOMPARE(m_page->addedModel()->rowCount(), 0);
        QVERIFY(m_scope->rows().isEmpty());
        const auto deleted = m_sink->ofType(EVENT_DEVICES_DELETED);
        QCOMPARE(deleted.size(), 1);
        // The delete raises one event whose value is the number of devices deleted.
        QCOMPARE(deleted.first().value, 3);
        // Found devices come back exactly once; the one added by hand does not.
        QCOMPARE(column(m_page->searchModel(), 0), (QStringList{"10.0.0.1", "10.0.0.2"}));
        // The add-all box is cleared after a delete.
        QVERIFY(!m_page->form()->m_AddAllChkBox->isChecked());
    }

    void deleteWithoutStore()
    {
        for (const char *ip : {"10.0.0.1", "10.0.0.2"}) {
            // The serial is the address, so the store's row keys are the two addresses.
            storeDeviceRow(ip, ip, ip);
            LiveDevice device{clientDevice(ip, ip)};
            m_scope->registry()->addDevice(&device, nullptr);
        }
        m_page->reloadAddedDevices();
        for (int row = 0; row < 2; ++row)
            m_page->addedModel()->item(row, 0)->setCheckState(Qt::Checked);
        // The database is gone: the store refuses the whole call.
        CmsDb::instance()->close();
        QTest::mouseClick(m_page->form()->m_DelDevBtn, Qt::LeftButton);
        QCOMPARE(hint(m_page.get()),
                 QString("These devices could not be deleted: 10.0.0.1, 10.0.0.2"));
        QCOMPARE(m_page->addedModel()->rowCount(), 2);
        QVERIFY(m_sink->ofType(EVENT_DEVICES_DELETED).isEmpty());
        QVERIFY(m_scope->registry()->findDevice("10.0.0.1"));
        // Reopens the scope's database file to show that both stored rows survived the failed
        // delete.
        QCOMPARE(cms_db_open(QString(m_scope->path() + "/Korvane.db").toUtf8().constData(), 0), 0);
        QCOMPARE(m_scope->rows().keys(), (QList<QString>{"10.0.0.1", "10.0.0.2"}));
    }

    void addByHand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("pageHint"); // after a refusal: what the page says
        // A camera is type 0 and a recorder type 1. An empty message means the device is stored.
        QTest::newRow("camera") << "Gate"
                                << "10.0.0.7" << 0 << QString() << QString();
        QTest::newRow("recorder") << "Rack"
                                  << "10.0.0.8" << 1 << QString() << QString();
        // Leading zeros in a part, a part above 255 and fewer than four parts are all rejected as
        // illegal input.
        QTest::newRow("leading zeros") << "Gate"
                                       << "10.0.0.07" << 0 << "Input is not legal" << QString();
        QTest::newRow("part too big") << "Gate"
                                      << "256.1.1.1" << 0 << "Input is not legal" << QString();
        QTest::newRow("three parts") << "Gate"
                                     << "1.2.3" << 0 << "Input is not legal" << QString();
        QTest::newRow("empty name")
                << ""
                << "10.0.0.7" << 0 << "The Device information is incomplete, please confirm"
                << QString();
        // A 32-character name is too long.
        QTest::newRow("name too long")
                << QString(32, 'n') << "10.0.0.7" << 0
                << "The Device information is too long, please confirm" << QString();
        // The dialog closes itself here, its message with it: the page says it.
        QTest::newRow("address in use") << "Gate"
                                        << "10.0.0.1" << 0 << "The device has been added!"
                                        << "The device has been added";
    }
    void addByHand()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(QString, pageHint);
        LiveDevice known{clientDevice("10.0.0.1", "K1")};
        m_scope->registry()->addDevice(&known, nullptr);
        // Under a translation the group's text differs from what is stored.
        QTranslator zh;
        // The translation file is loaded from the directory given by KORVANE_BIN. Under it the
        // group box shows a translated text while the stored group stays "Default".
        QVERIFY(zh.load(QString::fromLocal8Bit(qgetenv("KORVANE_BIN")) + "/korvane_zh.qm"));
        QCoreApplication::installTranslator(&zh);
        QString shownMessage;
        QString groupText;
        auto answerer = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            auto *dialog = qobject_cast<AddClientDevDlg *>(modal);
            if (!dialog)
                return false;
            groupText = dialog->form()->m_GroupCmbBox->currentText();
            // The translator is removed after the group text is read and before submitting, so the
            // messages compare against English.
            QCoreApplication::removeTranslator(&zh); // the messages below in English
            shownMessage = submitAddDialog(dialog, name, address, type);
            return true;
        });
        QMetaObject::invokeMethod(m_page.get(), "onAddDevBtnClicked");
        // Delivers any event the add posted before the sink is checked.
        QCoreApplication::sendPostedEvents(m_sink.get());
        QVERIFY(groupText != "Default");
        const auto rows = m_scope->rows();
        if (!message.isEmpty()) {
            QCOMPARE(shownMessage, message);
            QCOMPARE(hint(m_page.get()), pageHint);
            QVERIFY(rows.isEmpty());
            // A refused add raises no event of any kind.
            QVERIFY(m_sink->events.isEmpty());
            return;
        }
        QCOMPARE(rows.size(), 1);
        const DeviceRow row = rows.first();
        QVERIFY(QByteArray(row.sn).startsWith("DV_"));
        // A hand-added device gets a generated 20-character serial starting with DV_.
        QCOMPARE(strlen(row.sn), size_t(20));
        QCOMPARE(QByteArray(row.dev_group), QByteArray("Default"));
        QCOMPARE(QByteArray(row.ip), address.toLatin1());
        QCOMPARE(row.type, type);
        // The PTZ port is 555 for a recorder (type 1) and 8091 for a camera.
        QCOMPARE(row.ptz_port, type == 1 ? 555 : 8091);
        QCOMPARE(m_sink->ofType(EVENT_DEVICES_ADDED).size(), 1);
        const int tableRow = m_page->addedRow(address);
        QVERIFY(tableRow >= 0);
        QCOMPARE(cell(m_page->addedModel(), tableRow, 2),
                 QString()); // the placeholder is not shown
        QCOMPARE(hint(m_page.get()), QString("Add device success"));

        // The device reports its serial: stored and shown.
        LiveDevice *device = m_scope->registry()->findDevice(address);
        QVERIFY(device);
        // Reporting the real serial returns 0 and re-keys the stored row under it. Every other
        // column is kept, and the registry device and the table cell follow.
        QCOMPARE(m_page->updateDeviceSerial("REAL123", address.toLatin1().constData()), 0);
        QVERIFY(m_scope->rows().contains("REAL123"));
        QCOMPARE(m_scope->rows().value("REAL123").ptz_port, row.ptz_port); // nothing else changed
        QCOMPARE(QByteArray(device->serialNumber), QByteArray("REAL123"));
        QCOMPARE(cell(m_page->addedModel(), tableRow, 2), QString("REAL123"));
    }

    // An address already in the list is refused in words that say so (the
    // sources keep the devices' wording), in each language: in the dialog,
    // and on the page once the dialog has closed itself.
    void duplicateAddSaysAlreadyListed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << "korvane_en.qm"
                                 << "This device is already in the list";
        QTest::newRow("Chinese") << "korvane_zh.qm" << QString::fromUtf8("该设备已在列表中");
        QTest::newRow("Turkish") << "korvane_turkey.qm"
                                 << QString::fromUtf8("Bu cihaz zaten listede");
    }
    void duplicateAddSaysAlreadyListed()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        LiveDevice known{clientDevice("10.0.0.1", "K1")};
        m_scope->registry()->addDevice(&known, nullptr);
        QTranslator translator;
        // The translation file is loaded from the directory given by KORVANE_BIN.
        QVERIFY(translator.load(qEnvironmentVariable("KORVANE_BIN") + "/" + language));
        QCoreApplication::installTranslator(&translator);
        QString shownMessage;
        auto answerer = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            auto *dialog = qobject_cast<AddClientDevDlg *>(modal);
            if (!dialog)
                return false;
            shownMessage = submitAddDialog(dialog, "Gate", "10.0.0.1");
            return true;
        });
        QMetaObject::invokeMethod(m_page.get(), "onAddDevBtnClicked");
        QCoreApplication::sendPostedEvents(m_sink.get());
        // The hint is read before the translator is removed, because removing it sends a
        // language-change event that the page could react to.
        const QString pageHint = hint(m_page.get());
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shownMessage, shown);
        QCOMPARE(pageHint, shown);
        // Nothing is stored for the refused address.
        QVERIFY(m_scope->rows().isEmpty());
    }

    void passwordPrompt()
    {
        // Zeroed 32-byte buffers. The dialog writes into them through the pointers given to
        // setDeviceInfo, and only when it is accepted.
        char user[32] = {};
        char password[32] = {};
        InputPasswordDlg dialog;
        dialog.setDeviceInfo("10.0.0.1", user, password);
        QCOMPARE(dialog.windowTitle(), QString("Device Password"));
        QCOMPARE(dialog.form()->m_lblTextTitle->text(), QString("Device Password"));
        QCOMPARE(dialog.form()->m_lblIPTitle->text(), QString("10.0.0.1"));
        dialog.show();
        // Escape does not close this dialog.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.form()->m_UserNamelineEdit->setText("admin");
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.form()->m_lblTextInfo->text(),
                 QString("The added user information is incomplete, please confirm"));
        // A refused submit writes nothing into the buffers.
        QCOMPARE(user[0], '\0');
        dialog.form()->m_UserNamelineEdit->setText(QString::fromUtf8("Çağrı"));
        dialog.form()->m_PassWdlineEdit->setText("secret");
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A non-ASCII user name is written as UTF-8 bytes; this one takes 8 bytes for its 5
        // characters and fits the buffer.
        QCOMPARE(QByteArray(user), QString::fromUtf8("Çağrı").toUtf8());
        QCOMPARE(QByteArray(password), QByteArray("secret"));
    }

    // A found device and two client devices are there; nothing is selected
    // or checked. Every action on devices says so, the ones on checked rows
    // as the ones on a selected row.
    void needsADevice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("modify ip") << "m_ModifyIPBtn";
        QTest::newRow("edit") << "m_EditDevBtn";
        QTest::newRow("delete") << "m_DelDevBtn";
        QTest::newRow("restore") << "m_RestoreBtn";
        QTest::newRow("add device") << "m_AddDevToClientBtn";
        QTest::newRow("batch modify") << "m_ModifyAllIPBtn";
        QTest::newRow("open full netcom") << "m_OpenAllNetBtn";
        QTest::newRow("close full netcom") << "m_CloseAllNetBtn";
    }
    void needsADevice()
    {
        QFETCH(QString, button);
        m_library->records = {searchRecord("S1", "IPC", "10.0.0.1")};
        startSearch();
        poll();
        for (const char *ip : {"10.0.0.2", "10.0.0.3"}) {
            storeDeviceRow(ip, ip, ip);
            LiveDevice device{clientDevice(ip, ip)};
            m_scope->registry()->addDevice(&device, nullptr);
        }
        m_page->reloadAddedDevices();
        // The button is found by its object name, so each row must name a button that exists on
        // the page.
        auto *pressed = m_page->findChild<QPushButton *>(button);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(hint(m_page.get()), QString("Select a device first"));
        // Without a device, no question is asked, no restore or netcom call reaches the library,
        // no event is raised and both stored rows remain.
        QVERIFY(m_questions->questions.isEmpty());
        QVERIFY(m_library->callsStartingWith("restore:").isEmpty());
        QVERIFY(m_library->callsStartingWith("net:").isEmpty());
        QVERIFY(m_sink->events.isEmpty());
        QCOMPARE(m_scope->rows().size(), 2);
    }

    void destructiveActionsAskFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        for (bool yes : {false, true}) {
            const char *answer = yes ? "yes" : "no";
            // The delete question lists the checked devices of the added table.
            QTest::addRow("delete, %s", answer)
                    << "m_DelDevBtn" << yes
                    << "Delete these devices from the client: 10.0.0.2, 10.0.0.3? Their live view "
                       "and recording stop.";
            // The restore question names the device selected in the search table.
            QTest::addRow("restore, %s", answer)
                    << "m_RestoreBtn" << yes
                    << "Restore the factory settings of the device 10.0.0.1? Its settings, its "
                       "address among them, are lost.";
        }
    }
    void destructiveActionsAskFirst()
    {
        QFETCH(QString, button);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        // The recorder gives this answer to the question that comes before the action.
        m_questions->answer = yes;
        m_library->records = {searchRecord("S1", "IPC", "10.0.0.1")};
        startSearch();
        poll();
        // The found device is selected for restore, while the added rows are checked for delete,
        // so each button has the device it needs.
        m_page->form()->m_SearchDevTableView->selectRow(0);
        for (const char *ip : {"10.0.0.2", "10.0.0.3"}) {
            storeDeviceRow(ip, ip, ip);
            LiveDevice device{clientDevice(ip, ip)};
            m_scope->registry()->addDevice(&device, nullptr);
        }
        m_page->reloadAddedDevices();
        for (int row = 0; row < 2; ++row)
            m_page->addedModel()->item(row, 0)->setCheckState(Qt::Checked);
        // The restore's success waits for the operator.
        auto ok = std::make_unique<ModalAnswerer>([](QWidget *modal) {
            auto *box = qobject_cast<QNvrWebMessageBox *>(modal);
            if (box)
                box->accept();
            // Returns true only for the message box, which it has just accepted; any other window
            // is left alone.
            return box != nullptr;
        });
        QTest::mouseClick(m_page->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(m_questions->questions, QStringList{question});
        const bool deleting = button == "m_DelDevBtn";
        // Only a yes to delete removes the rows and raises the event, and only a yes to restore
        // calls the library once.
        QCOMPARE(m_sink->ofType(EVENT_DEVICES_DELETED).size(), yes && deleting ? 1 : 0);
        QCOMPARE(m_scope->rows().size(), yes && deleting ? 0 : 2);
        QCOMPARE(m_page->addedModel()->rowCount(), yes && deleting ? 0 : 2);
        QCOMPARE(m_library->callsStartingWith("restore:").size(), yes && !deleting ? 1 : 0);
    }

    void sortingTheAddedTable()
    {
        for (const char *address : {"10.0.0.10", "10.0.0.9", "10.0.0.100"}) {
            LiveDevice d{clientDevice(address, address)};
            m_scope->registry()->addDevice(&d, nullptr);
        }
        LiveDevice named{clientDevice("10.0.0.1", "N")};
        // A name that is not an address, to show where such names fall in the name column.
        qstrncpy(named.name, "Lobby", sizeof named.name);
        m_scope->registry()->addDevice(&named, nullptr);
        m_page->reloadAddedDevices();
        // Names that are no address sort after every address.
        QCOMPARE(column(m_page->addedModel(), 0),
                 (QStringList{"10.0.0.9", "10.0.0.10", "10.0.0.100", "Lobby"}));
        // The first sort on the address column orders the rows descending by their numeric value.
        QMetaObject::invokeMethod(m_page.get(), "onAddDevTableViewSort", Q_ARG(int, 1));
        QCOMPARE(column(m_page->addedModel(), 1),
                 (QStringList{"10.0.0.100", "10.0.0.10", "10.0.0.9", "10.0.0.1"}));
        // The header's sort indicator moves to the sorted column.
        QCOMPARE(m_page->form()->m_AddDevTableView->horizontalHeader()->sortIndicatorSection(), 1);
        // Sorting the same column again reverses the order to ascending.
        QMetaObject::invokeMethod(m_page.get(), "onAddDevTableViewSort", Q_ARG(int, 1));
        QCOMPARE(column(m_page->addedModel(), 1),
                 (QStringList{"10.0.0.1", "10.0.0.9", "10.0.0.10", "10.0.0.100"}));
    }
};

// Creates the application object that the widgets need and runs every test slot of the class.
QTEST_MAIN(tst_DeviceManageWidget)
#include "tst_DeviceManageWidget.moc"
