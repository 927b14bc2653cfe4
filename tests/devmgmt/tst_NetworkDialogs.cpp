// The network dialogs and the page's actions on found devices, with the fake
// prober and a scripted library: one device's settings (its own row not in
// use), several devices re-addressed by the worker (only what the device
// took is kept; Cancel stops and joins), the first-run re-addressing with
// the adapter's mask and gateway (refusals listed, more than 253 rows
// refused), full netcom and factory defaults.
#include "DevMgmtFixture.h"

#include "common/Subnet.h"
#include "devmgmt/CAutoModifyIPDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/ModifyAllIPDlg.h"
#include "devmgmt/ModifyNetInfoDlg.h"
#include "platform/NetworkAdapters.h"
#include "platform/PlatformFakes.h"
#include "ui_CAutoModifyIPDlg.h"
#include "ui_DeviceManageWidget.h"
#include "ui_ModifyAllIPDlg.h"
#include "ui_ModifyNetInfoDlg.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QStandardItemModel>
#include <QtTest>
#include <vector>

namespace {

// Reads a fixed char field as Latin-1 so it can be compared with a QString.
QString field(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

// Each test gets a fresh page in init() and the fake pinger for probing. The test-only hooks are
// reset in cleanup() so that no later test reaches a stale fake.
class tst_NetworkDialogs : public PageTestBase
{
    Q_OBJECT

    std::unique_ptr<DeviceManageWidget> m_page;
    // Every address in answering counts as taken. delayMs is slept per probe, and asked() lists
    // the addresses probed so far.
    FakePinger m_pinger;

    // The one-hour interval (3600 * 1000 ms) keeps the search timer from firing on its own. The
    // button slot and the timer slot are then invoked directly, so the results are in the model
    // before this returns.
    void search(const QList<SearchDevInfo> &records)
    {
        m_library->records = records;
        m_page->setSearchIntervalMs(3600 * 1000);
        QMetaObject::invokeMethod(m_page.get(), "onSearchDevBtnClicked");
        QMetaObject::invokeMethod(m_page.get(), "OnDevSearchTimer");
    }
    // An empty string means the address is not among the search results.
    QString netcomOf(const QString &address) const
    {
        const int row = m_page->searchedRow(address);
        return row < 0 ? QString()
                       : m_page->searchModel()->item(row, DeviceManageWidget::SearchNetcom)->text();
    }

private slots:
    void init()
    {
        setUpScope();
        m_page = std::make_unique<DeviceManageWidget>();
        setPingerForTest(&m_pinger);
    }
    // The page is destroyed before the scope it was created in. The adapter source is cleared
    // because it points to a local object of the test that set it.
    void cleanup()
    {
        m_page.reset();
        tearDownScope();
        setPingerForTest(nullptr);
        setAdapterSourceForTest(nullptr);
        m_pinger.answering.clear();
        m_pinger.delayMs = 0;
    }

    void oneDevice_data()
    {
        // result is what the scripted library returns for S5's network call; message is the text
        // the dialog is expected to show.
        QTest::addColumn<QStringList>("texts"); // address, mask, gateway, dns1, dns2
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString m = "255.255.255.0";
        // The device's own address is allowed, since only other devices' addresses count as in
        // use.
        QTest::newRow("own address, new gateway")
                << QStringList{"10.0.0.5", m, "10.0.0.254", "10.0.0.1", "10.0.0.1"} << 0
                << QString();
        QTest::newRow("another device's address")
                << QStringList{"10.0.0.6", m, "10.0.0.1", "10.0.0.1", "10.0.0.1"} << 0
                << "The input IP address has been assigned to the device";
        QTest::newRow("an added device's address")
                << QStringList{"10.0.0.7", m, "10.0.0.1", "10.0.0.1", "10.0.0.1"} << 0
                << "An added device of the client has this IP address";
        QTest::newRow("refused by the device")
                << QStringList{"10.0.0.50", m, "10.0.0.1", "10.0.0.1", "10.0.0.1"} << -3
                << "Modifying network parameter failure";
        QTest::newRow("mask with a hole")
                << QStringList{"10.0.0.50", "255.0.255.0", "10.0.0.1", "10.0.0.1", "10.0.0.1"} << 0
                << "The Subnet mask is invalid";
        QTest::newRow("dns not an address")
                << QStringList{"10.0.0.50", m, "10.0.0.1", "10.0.0.1", "x"} << 0
                << "Input is not legal";
        QTest::newRow("inconsistent")
                << QStringList{"10.0.0.50", m, "10.0.1.1", "10.0.0.1", "10.0.0.1"} << 0
                << "IP and Subnet mask is inconsistent,now use old settings!";
        QTest::newRow("broadcast")
                << QStringList{"10.0.0.255", m, "10.0.0.1", "10.0.0.1", "10.0.0.1"} << 0
                << "IP address is invalid";
        QTest::newRow("empty dns2") << QStringList{"10.0.0.50", m, "10.0.0.1", "10.0.0.1", ""} << 0
                                    << "The DNS2 can not be empty";
    }
    void oneDevice()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, result);
        QFETCH(QString, message);
        // S5 is the first record, so its search result is index 0, the one read at the end of the
        // test.
        search({searchRecord("S5", "IPC", "10.0.0.5"), searchRecord("S6", "IPC", "10.0.0.6")});
        LiveDevice added;
        DeviceManager::initDevice(&added);
        qstrncpy(added.address, "10.0.0.7", sizeof added.address);
        qstrncpy(added.serialNumber, "A7", sizeof added.serialNumber);
        m_scope->registry()->addDevice(&added, nullptr);
        // Scripted results are keyed by serial number. A missing key leaves the library's default
        // reply.
        m_library->netResults["S5"] = result;
        const int row = m_page->searchedRow("10.0.0.5");
        m_page->form()->m_SearchDevTableView->selectRow(row);
        QString shown;
        QString title;
        bool accepted = false;
        // The answerer handles only ModifyNetInfoDlg and returns false for any other modal. It
        // fills the five edits in order, clicks OK, and rejects the dialog if it is still open, so
        // that the page's exec returns.
        auto answer = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            auto *dialog = qobject_cast<ModifyNetInfoDlg *>(modal);
            if (!dialog)
                return false;
            title = dialog->form()->m_lblTextTitle->text();
            QLineEdit *edits[] = {dialog->form()->m_IPAddrlineEdit,
                                  dialog->form()->m_NetmasklineEdit,
                                  dialog->form()->m_GatewaylineEdit,
                                  dialog->form()->m_DNS1lineEdit,
                                  dialog->form()->m_DNS2lineEdit};
            for (int i = 0; i < 5; ++i)
                edits[i]->setText(texts[i]);
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            // An accepted dialog must also have closed itself; a shown error keeps it open.
            accepted = dialog->result() == QDialog::Accepted && !dialog->isVisible();
            shown = dialog->form()->m_lblTextInfo->text();
            if (dialog->isVisible())
                dialog->reject();
            return true;
        });
        QMetaObject::invokeMethod(m_page.get(), "onModifyIPBtnClicked");
        // The title carries the selected device's current address.
        QCOMPARE(title, QString("Modify IP-10.0.0.5"));
        QCOMPARE(accepted, message.isEmpty());
        QCOMPARE(shown, message);
        const SearchDevInfo &entry = m_page->searchResults()[0].info;
        if (message.isEmpty()) {
            QCOMPARE(field(entry.gateway), texts[2]);
            QCOMPARE(m_page->searchModel()->item(row, 0)->text(), texts[0]);
            // Exactly one network call is made, for search index 0.
            QCOMPARE(m_library->callsStartingWith("net:"), QStringList{"net:0:10.0.0.5"});
        } else {
            QCOMPARE(field(entry.gateway), QString("127.0.0.1")); // as before
        }
    }

    void proposalFromAdapters()
    {
        FixedAdapterSource adapters({{"10.0.0.5", "255.0.0.0", "0.0.0.0"},
                                     {"192.168.1.35", "255.255.255.0", "192.168.1.1"}});
        setAdapterSourceForTest(&adapters);
        ModifyAllIPDlg dialog;
        dialog.setDevices({});
        QCOMPARE(dialog.form()->m_StartIPAddrlineEdit->text(), QString("192.168.1.11"));
        QCOMPARE(dialog.form()->m_NetmasklineEdit->text(), QString("255.255.255.0"));
        QCOMPARE(dialog.form()->m_GatewaylineEdit->text(), QString("192.168.1.1"));
    }

    // Three checked devices are re-addressed from 127.0.5.11. Worked through: .11 is free and goes
    // to A, .12 answers a ping, .13 is the gateway, and .14 is offered to B, which refuses. C then
    // gets .15, so the refused address is not offered again.
    void severalDevices()
    {
        search({searchRecord("A", "IPC", "127.0.0.31"),
                searchRecord("B", "IPC", "127.0.0.32"),
                searchRecord("C", "IPC", "127.0.0.33")});
        m_library->netResults["B"] = -1; // refuses
        m_pinger.answering = {"127.0.5.12"};
        for (int row = 0; row < 3; ++row)
            m_page->searchModel()->item(row, 0)->setCheckState(Qt::Checked);
        QStringList progress;
        auto answer = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            auto *dialog = qobject_cast<ModifyAllIPDlg *>(modal);
            if (!dialog)
                return false;
            // Zero pacing and a 20 ms progress interval keep the run short.
            dialog->setPacingMs(0);
            dialog->setProgressIntervalMs(20);
            dialog->form()->m_StartIPAddrlineEdit->setText("127.0.5.11");
            dialog->form()->m_NetmasklineEdit->setText("255.255.255.0");
            dialog->form()->m_GatewaylineEdit->setText("127.0.5.13");
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            return true;
        });
        QMetaObject::invokeMethod(m_page.get(), "onModifyAllIPBtnClicked");
        // .11 free, .12 answers, .13 the gateway, .14 free.
        QCOMPARE(m_library->callsStartingWith("net:"),
                 (QStringList{"net:0:127.0.5.11", "net:1:127.0.5.14", "net:2:127.0.5.15"}));
        QStringList shown;
        for (int row = 0; row < 3; ++row)
            shown << m_page->searchModel()->item(row, 0)->text();
        // Sorting makes the check independent of the row order after the update.
        shown.sort();
        QCOMPARE(shown,
                 (QStringList{"127.0.0.32", "127.0.5.11", "127.0.5.15"})); // B kept its address
        // The hint box is expected to be showing after the run, in which B refused.
        QCOMPARE(m_page->hintBox()->isVisible(), true);
        // A's stored record takes the new gateway as well as the new address.
        QCOMPARE(field(m_page->searchResults()[0].info.gateway), QString("127.0.5.13"));
        QCOMPARE(field(m_page->searchResults()[1].info.ip), QString("127.0.0.32"));
    }

    // 254 rows is one more than the limit of 253. The dialog refuses before starting any work.
    void moreThan253RowsAreRefused()
    {
        QList<SearchResultRow> rows;
        for (int i = 0; i < 254; ++i)
            rows << SearchResultRow();
        ModifyAllIPDlg dialog;
        dialog.setDevices(rows);
        dialog.form()->m_StartIPAddrlineEdit->setText("127.0.5.11");
        dialog.form()->m_NetmasklineEdit->setText("255.255.255.0");
        dialog.form()->m_GatewaylineEdit->setText("127.0.5.1");
        QTest::mouseClick(dialog.form()->m_OKBtn, Qt::LeftButton);
        QCOMPARE(dialog.form()->m_lblTextInfo->text(),
                 QString("At most 253 devices can be modified at once"));
        QVERIFY(!dialog.isWorking());
    }

    void cancelStopsTheSweepWithinOneProbe()
    {
        // Every probe takes 100 ms and every host in 127.0.6.x answers, so without Cancel the
        // worker would sweep the whole range.
        m_pinger.delayMs = 100;
        m_pinger.answering = {};
        for (int host = 1; host <= 254; ++host)
            m_pinger.answering.insert(
                    QString("127.0.6.%1").arg(host)); // everything taken: a full sweep
        auto dialog = std::make_unique<ModifyAllIPDlg>();
        QList<SearchResultRow> rows{SearchResultRow()};
        dialog->setDevices(rows);
        dialog->form()->m_StartIPAddrlineEdit->setText("127.0.6.2");
        dialog->form()->m_NetmasklineEdit->setText("255.255.255.0");
        dialog->form()->m_GatewaylineEdit->setText("127.0.6.1");
        dialog->show();
        QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
        // Waits until the worker is mid-sweep before pressing Cancel.
        QTRY_VERIFY(m_pinger.asked().size() >= 2);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(dialog->form()->m_CancelBtn, Qt::LeftButton);
        QVERIFY(!dialog->isWorking()); // joined: its thread asks nothing more
        // Cancel must return within one probe's delay plus a 60 ms margin, so the worker is
        // stopped between probes rather than after the sweep.
        QVERIFY2(clock.elapsed() < 100 + 60, qPrintable(QString::number(clock.elapsed())));
        const int asked = m_pinger.asked().size();
        // Any probe still queued would show up here and change the count.
        QCoreApplication::processEvents();
        QCOMPARE(m_pinger.asked().size(), asked);
        // Destroying the dialog must not leave a running worker behind.
        dialog.reset(); // nothing of the worker outlives it
    }

    void firstRunReaddressing()
    {
        FixedAdapterSource adapters({{"127.0.7.200", "255.255.255.128", "127.0.7.129"}});
        setAdapterSourceForTest(&adapters);
        m_pinger.answering = {"127.0.7.253"};
        QList<SearchResultRow> rows;
        for (const char *ip : {"10.1.1.1", "10.1.1.2", "10.1.1.3", "10.1.1.4"}) {
            SearchResultRow row;
            row.info = searchRecord(ip, "IPC", ip);
            // Search indexes 10 to 13 make the index in each net call distinguishable from the row
            // position.
            row.searchIndex = rows.size() + 10;
            rows << row;
        }
        // searchRecord is given the address as the serial, so this key scripts the third row's
        // refusal.
        m_library->netResults["10.1.1.3"] = -1;
        // Device records for the first three rows only.
        DeviceConfig devices[3];
        for (int i = 0; i < 3; ++i) {
            DeviceManager::initDevice(&devices[i]);
            qstrncpy(devices[i].address, rows[i].info.ip, sizeof devices[i].address);
            qstrncpy(devices[i].name, rows[i].info.ip, sizeof devices[i].name);
        }
        CAutoModifyIPDlg dialog;
        dialog.setPacingMs(0);
        dialog.setIntervalMs(20);
        dialog.setDevices(rows, devices, 3);
        // The dialog still ends as Accepted, and doneCount covers all 4 rows.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted)); // skipped and refused rows count
        QCOMPARE(dialog.doneCount(), 4);
        // Highest free host numbers first within the adapter's /25; the
        // device that refused keeps its address, the unmatched row takes none.
        QCOMPARE(m_library->callsStartingWith("net:"),
                 (QStringList{"net:10:127.0.7.254", "net:11:127.0.7.252", "net:12:127.0.7.251"}));
        QCOMPARE(field(m_library->netSent[0].netmask), QString("255.255.255.128"));
        QCOMPARE(field(m_library->netSent[0].gateway), QString("127.0.7.129"));
        // An accepted change is written back to the caller's records, name included.
        QCOMPARE(QByteArray(devices[0].address), QByteArray("127.0.7.254"));
        QCOMPARE(QByteArray(devices[0].name), QByteArray("127.0.7.254"));
        QCOMPARE(QByteArray(devices[1].address), QByteArray("127.0.7.252"));
        // The refused device's record keeps its old address.
        QCOMPARE(QByteArray(devices[2].address), QByteArray("10.1.1.3"));
        QCOMPARE(dialog.refusedDevices(), QStringList{"10.1.1.3"}); // listed for the operator
        QVERIFY(!m_pinger.asked().contains("127.0.7.200"));         // this computer
        QVERIFY(!m_pinger.asked().contains("127.0.7.127"));         // outside the /25
        QVERIFY(dialog.form()->m_lblFinshInfo->text().startsWith("Total:4Finish:"));
    }

    void firstRunRefusesTooManyRows()
    {
        FixedAdapterSource adapters({{"127.0.9.5", "255.255.255.0", "127.0.9.1"}});
        setAdapterSourceForTest(&adapters);
        QList<SearchResultRow> rows;
        std::vector<DeviceConfig> devices(CAutoModifyIPDlg::kMaxRows + 1);
        for (int i = 0; i <= CAutoModifyIPDlg::kMaxRows; ++i) {
            const QByteArray ip = QString("10.3.%1.%2").arg(i / 200).arg(i % 200 + 1).toLatin1();
            SearchResultRow row;
            row.info = searchRecord(ip.constData(), "IPC", ip.constData());
            row.searchIndex = i;
            rows << row;
            DeviceManager::initDevice(&devices[i]);
            qstrncpy(devices[i].address, ip.constData(), sizeof devices[i].address);
        }
        // One more than a run takes: refused as a whole, not cut to the first 253.
        const int asked = m_pinger.asked().size();
        CAutoModifyIPDlg dialog;
        // setDevices returns false and takes none of the rows, so total() stays 0.
        QVERIFY(!dialog.setDevices(rows, devices.data(), rows.size()));
        QCOMPARE(dialog.total(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_pinger.asked().size(), asked); // nothing probed: no worker was started
        QVERIFY(m_library->callsStartingWith("net:").isEmpty());
        // The caller's records are untouched after the refusal.
        QCOMPARE(QByteArray(devices[0].address), QByteArray("10.3.0.1"));
        QCOMPARE(CAutoModifyIPDlg::tooManyRowsText(),
                 QString("At most 253 devices can be modified at once"));
    }

    // A long sweep at 100 ms per probe is still running when Close is pressed.
    void firstRunCloseStopsTheWorker()
    {
        FixedAdapterSource adapters({{"127.0.8.5", "255.255.255.0", "127.0.8.1"}});
        setAdapterSourceForTest(&adapters);
        m_pinger.delayMs = 100;
        for (int host = 1; host <= 254; ++host)
            m_pinger.answering.insert(QString("127.0.8.%1").arg(host)); // a long sweep
        SearchResultRow row;
        row.info = searchRecord("X", "IPC", "10.2.2.2");
        DeviceConfig device;
        DeviceManager::initDevice(&device);
        qstrncpy(device.address, "10.2.2.2", sizeof device.address);
        auto dialog = std::make_unique<CAutoModifyIPDlg>();
        dialog->setDevices({row}, &device, 1);
        dialog->show();
        QTRY_VERIFY(!m_pinger.asked().isEmpty());
        QTest::mouseClick(dialog->form()->m_btnClose, Qt::LeftButton);
        // Destroying the dialog must wait for the worker. Afterwards the device record keeps its
        // address and no network call was made.
        dialog.reset(); // joined in time; the record is left alone
        QCOMPARE(QByteArray(device.address), QByteArray("10.2.2.2"));
        QVERIFY(m_library->callsStartingWith("net:").isEmpty());
    }

    // Four checked devices, three of them reporting netcom support 0xFF. Only C1 is expected to
    // get calls. The NVR row shows "Not Support", and the IPC-NVR-X row gets no call although it
    // reports support.
    void fullNetcom()
    {
        SearchDevInfo camera = searchRecord("C1", "IPC-A1", "10.0.0.1");
        camera.netcomSupport = 0xFF;
        SearchDevInfo recorder = searchRecord("N1", "NVR", "10.0.0.2");
        recorder.netcomSupport = 0xFF;
        SearchDevInfo plain = searchRecord("P1", "IPC-A1", "10.0.0.3");
        SearchDevInfo named = searchRecord("X1", "IPC-NVR-X", "10.0.0.4");
        named.netcomSupport = 0xFF;
        search({camera, recorder, plain, named});
        for (int row = 0; row < 4; ++row)
            m_page->searchModel()->item(row, 0)->setCheckState(Qt::Checked);
        // The first run is refused, so C1 is expected to stay Close with state 0.
        m_library->netResults["C1"] = -1;
        QMetaObject::invokeMethod(m_page.get(), "onOpenAllNetBtnClicked");
        QCOMPARE(m_library->callsStartingWith("net:"),
                 QStringList{"net:0:10.0.0.1"}); // only the eligible one
        QCOMPARE(netcomOf("10.0.0.1"), QString("Close"));
        QCOMPARE(int(m_page->searchResults()[0].info.netcomState), 0);
        // Once the scripted refusal is cleared, the next run succeeds: state 1 is sent, stored and
        // shown as Open.
        m_library->netResults.clear();
        QMetaObject::invokeMethod(m_page.get(), "onOpenAllNetBtnClicked");
        QCOMPARE(netcomOf("10.0.0.1"), QString("Open"));
        QCOMPARE(int(m_library->netSent.last().netcomState), 1);
        QCOMPARE(int(m_page->searchResults()[0].info.netcomState), 1);
        QCOMPARE(netcomOf("10.0.0.2"), QString("Not Support"));
        // Close-all turns C1 back to Close.
        QMetaObject::invokeMethod(m_page.get(), "onCloseAllNetBtnClicked");
        QCOMPARE(netcomOf("10.0.0.1"), QString("Close"));
    }

    void factoryDefaults()
    {
        search({searchRecord("R1", "IPC", "10.0.0.9")});
        // Without a selected row, no restore call is made.
        QMetaObject::invokeMethod(m_page.get(), "onRestoreBtnClicked"); // no selection
        QVERIFY(m_library->callsStartingWith("restore:").isEmpty());
        m_page->form()->m_SearchDevTableView->selectRow(0);
        QString text;
        // The answerer records the text of any message box and accepts it.
        auto answer = std::make_unique<ModalAnswerer>([&text](QWidget *modal) {
            auto *box = qobject_cast<QNvrWebMessageBox *>(modal);
            if (!box)
                return false;
            text = qobject_cast<QLabel *>(box->textLabel())->text();
            box->accept();
            return true;
        });
        QMetaObject::invokeMethod(m_page.get(), "onRestoreBtnClicked");
        QCOMPARE(m_library->callsStartingWith("restore:"), QStringList{"restore:0"});
        QCOMPARE(text, QString("Restore success"));
        // A failed restore gives no success box; the hint box names the device's address instead.
        m_library->restoreResult = -1;
        text.clear();
        QMetaObject::invokeMethod(m_page.get(), "onRestoreBtnClicked");
        QCOMPARE(text, QString()); // no success box, and no silence
        QVERIFY(m_page->hintBox()->isVisible());
        QCOMPARE(qobject_cast<QLabel *>(m_page->hintBox()->textLabel())->text(),
                 QString("The device 10.0.0.9 did not restore its factory settings"));
    }
};

QTEST_MAIN(tst_NetworkDialogs)
#include "tst_NetworkDialogs.moc"
