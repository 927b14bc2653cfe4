// The device management page with found and client devices, and the add
// dialog over it, drawn under the X server; the pictures are saved as
// devmgmt_page.png and devmgmt_add_dialog.png in the working folder.
#include "DevMgmtFixture.h"

#include "devmgmt/AddClientDevDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "ui_AddClientDevDlg.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

class tst_DevMgmtScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void pageWithDevicesAndAddDialog()
    {
        FakeLibrary library;
        EventSink sink;
        PageScope scope(&library, &sink);
        for (int i = 0; i < 3; ++i) {
            LiveDevice d;
            DeviceManager::initDevice(&d);
            const QByteArray address = "127.0.0." + QByteArray::number(11 + i);
            qstrncpy(d.address, address.constData(), sizeof d.address);
            qstrncpy(d.name, i == 0 ? "Front door" : address.constData(), sizeof d.name);
            qstrncpy(d.serialNumber, QByteArray("IPC000" + QByteArray::number(i)).constData(), sizeof d.serialNumber);
            d.kind = i == 2 ? 1 : 0;
            d.state = i == 1 ? 2 : 1;
            scope.registry()->addDevice(&d, nullptr);
        }
        library.records = {searchRecord("S1", "IPC-A1", "127.0.0.21"), searchRecord("S2", "NVR-16", "127.0.0.22"),
                           searchRecord("S3", "DEC-DM365", "127.0.0.23")};
        library.records[0].netcomSupport = 0xFF;
        std::strcpy(library.records[0].fsVersion, "IPC_A1-2.1.0");

        DeviceManageWidget page;
        page.resize(982, 656);
        page.layoutWidgets();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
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
        const QPoint at((shot.width() - over.width()) / 2, (shot.height() - over.height()) / 2);
        QPainter painter(&shot);
        painter.drawImage(at, over);
        painter.end();
        QVERIFY(shot.save(QStringLiteral("devmgmt_add_dialog.png")));
        // The dialog's own grey left of its labels.
        QCOMPARE(QColor(shot.pixel(at + QPoint(10, 150))), QColor(235, 235, 235));
    }
};

QTEST_MAIN(tst_DevMgmtScreenshot)
#include "tst_DevMgmtScreenshot.moc"
