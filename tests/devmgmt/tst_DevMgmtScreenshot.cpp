// The device management page with found and client devices and the add
// dialog over it, the batch dialog in the middle of a run, and the network
// settings of one device showing an error, drawn under the X server; the
// pictures are saved as devmgmt_*.png in the working folder.
#include "DevMgmtFixture.h"
#include "FirmwareFixture.h"

#include "devmgmt/AddClientDevDlg.h"
#include "devmgmt/BatchOperationDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/ModifyNetInfoDlg.h"
#include "ui_AddClientDevDlg.h"
#include "ui_BatchOperationDlg.h"
#include "ui_ModifyNetInfoDlg.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

// Each slot builds its own fakes, devices and widgets on the stack, so nothing carries over from
// one picture to the next.
class tst_DevMgmtScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void pageWithDevicesAndAddDialog()
    {
        FakeLibrary library;
        EventSink sink;
        // The scope is declared after the library and the sink, so C++ destroys it before either
        // of them.
        PageScope scope(&library, &sink);
        for (int i = 0; i < 3; ++i) {
            LiveDevice d;
            DeviceManager::initDevice(&d);
            const QByteArray address = "127.0.0." + QByteArray::number(11 + i);
            qstrncpy(d.address, address.constData(), sizeof d.address);
            qstrncpy(d.name, i == 0 ? "Front door" : address.constData(), sizeof d.name);
            qstrncpy(d.serialNumber,
                     QByteArray("IPC000" + QByteArray::number(i)).constData(),
                     sizeof d.serialNumber);
            // Device 2 is a recorder and device 1 has its login refused, so the picture mixes
            // kinds and states.
            d.kind = i == 2 ? DeviceKind::RecorderByAddress : DeviceKind::SingleByAddress;
            d.state = i == 1 ? DeviceState::LoginRefused : DeviceState::Online;
            scope.registry()->addDevice(&d, nullptr);
        }
        library.records = {searchRecord("S1", "IPC-A1", "127.0.0.21"),
                           searchRecord("S2", "NVR-16", "127.0.0.22"),
                           searchRecord("S3", "DEC-DM365", "127.0.0.23")};
        library.records[0].netcomSupport = 0xFF;
        std::strcpy(library.records[0].fsVersion, "IPC_A1-2.1.0");

        DeviceManageWidget page;
        page.resize(982, 656);
        page.layoutWidgets();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // One hour (3,600,000 ms) keeps the timer from firing during the test, so the single
        // search below is driven by calling the timer slot by hand.
        page.setSearchIntervalMs(3600 * 1000);
        QMetaObject::invokeMethod(&page, "onSearchDevBtnClicked");
        QMetaObject::invokeMethod(&page, "OnDevSearchTimer");
        QCOMPARE(page.searchModel()->rowCount(), 3);
        QCOMPARE(page.addedModel()->rowCount(), 3);
        QImage shot = page.grab().toImage();
        QCOMPARE(shot.size(), QSize(982, 656));
        QVERIFY(shot.save(QStringLiteral("devmgmt_page.png")));

        AddClientDevDlg dialog(&page);
        dialog.form()->m_DevNamelineEdit->setText("Gate");
        dialog.form()->m_IPlineEdit->setText("127.0.0.40");
        dialog.form()->m_lblTextInfo->setText("Input is not legal");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage over = dialog.grab().toImage();
        // Centres the dialog on the page: a 400 by 300 dialog on the 982 by 656 page would land at
        // (291, 178).
        const QPoint at((shot.width() - over.width()) / 2, (shot.height() - over.height()) / 2);
        QPainter painter(&shot);
        painter.drawImage(at, over);
        // The painter is ended before saving so that all drawing is finished on the image.
        painter.end();
        QVERIFY(shot.save(QStringLiteral("devmgmt_add_dialog.png")));
        // The dialog's own grey left of its labels.
        QCOMPARE(QColor(shot.pixel(at + QPoint(10, 150))), QColor(235, 235, 235));
    }

    void batchDialogMidRun()
    {
        FakeLibrary library;
        EventSink sink;
        PageScope scope(&library, &sink);
        QTemporaryDir dir;
        // The firmware is built for IPC_A1, the id given to every device except the one at index
        // 2.
        QVERIFY(writeFile(dir.filePath("fw.bin"), makeFirmware("IPC_A1")));
        for (int i = 0; i < 4; ++i) {
            LiveDevice d;
            DeviceManager::initDevice(&d);
            const QByteArray address = "127.0.0." + QByteArray::number(11 + i);
            qstrncpy(d.address, address.constData(), sizeof d.address);
            LiveDevice *added = nullptr;
            // Later fields are set through the pointer that addDevice hands back, not on d.
            scope.registry()->addDevice(&d, &added);
            added->state = DeviceState::Online;
            // Login handles run from 100 to 103, and the library's progress table below is keyed
            // by these handles.
            added->loginHandle = 100 + i;
            added->kind = i == 3 ? DeviceKind::RecorderByAddress : DeviceKind::SingleByAddress;
            // The device at index 2 reports IPC_Z9, which does not match the firmware's IPC_A1.
            qstrncpy(added->firmwareId, i == 2 ? "IPC_Z9" : "IPC_A1", sizeof added->firmwareId);
            qstrncpy(added->version, "IPC_A1-2.1.0", sizeof added->version);
        }
        // Handle 100 (row 0) stops at 37 percent and shows as uploading, while handle 101 (row 1)
        // at 100 percent shows as upgrading, so the picture catches the run partway.
        library.progress[100] = 37;
        library.progress[101] = 100;
        BatchOperationDlg dialog;
        dialog.reset();
        for (int row = 0; row < dialog.model()->rowCount(); ++row)
            dialog.model()->item(row, 0)->setCheckState(Qt::Checked);
        dialog.form()->m_OneUpgradeFilelineEdit->setText(dir.filePath("fw.bin"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.form()->m_OneUpgradeBtn, Qt::LeftButton);
        // The progress only appears after the click has started the run, hence the retrying
        // compare.
        QTRY_COMPARE(dialog.model()->item(0, 3)->text(), QString("Firmware Uploading(37%)"));
        QCOMPARE(dialog.model()->item(1, 3)->text(), QString("Upgrading..."));
        const QImage shot = dialog.grab().toImage();
        QCOMPARE(shot.size(), QSize(780, 659));
        QVERIFY(shot.save(QStringLiteral("devmgmt_batch_midrun.png")));
        // Rejecting closes the dialog while the run is still in progress.
        dialog.reject();
    }

    void networkSettingsWithAnError()
    {
        SearchDevInfo record = searchRecord("S1", "IPC-A1", "127.0.0.21");
        std::strcpy(record.netmask, "255.255.255.0");
        std::strcpy(record.gateway, "127.0.0.1");
        ModifyNetInfoDlg dialog;
        dialog.setDevice(&record, 0);
        dialog.form()->m_IPAddrlineEdit->setText("127.0.0.255");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.form()->m_OKBtn, Qt::LeftButton);
        QCOMPARE(dialog.form()->m_lblTextInfo->text(), QString("IP address is invalid"));
        const QImage shot = dialog.grab().toImage();
        QVERIFY(shot.save(QStringLiteral("devmgmt_modify_ip_error.png")));
    }
};

QTEST_MAIN(tst_DevMgmtScreenshot)
#include "tst_DevMgmtScreenshot.moc"
