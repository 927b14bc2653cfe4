// The first start against a private simulator with this computer in another
// 127 /24 (Network/LocalAddresses): the devices found are moved into this
// computer's subnet (highest free host numbers first, probed by their device
// ports), stored under their new addresses and logged in there.
#include "DevMgmtFixture.h"

#include "devmgmt/CAutoModifyIPDlg.h"
#include "devmgmt/CCountDownDlg.h"
#include "platform/PlatformFakes.h"
#include "tests/support/SimProcess.h"
#include "tests/support/SimWindow.h"
#include "zentrik.h"

#include <QtTest>

class tst_DevMgmtFirstRunSim : public QObject
{
    Q_OBJECT

private slots:
    void devicesOfAnotherSubnetMoveIn()
    {
        simtest::SimProcess sim(
                {R"({"kind": "ipc", "type": "IPC-A1", "serial": "FR1", "password": "admin123", "audio": false})",
                 R"({"kind": "ipc", "type": "IPC-A1", "serial": "FR2", "password": "admin123", "audio": false})"});
        QVERIFY(sim.ready());
        // This computer: another /24 of the same 127.k range.
        QStringList parts = QString::fromStdString(sim.addr(1)).split('.');
        parts[2] = parts[2] == "7" ? "8" : "7";
        parts[3] = "5";
        const QString own = parts.join('.');
        const QString subnet = own.left(own.lastIndexOf('.') + 1);

        simtest::AppFolder folder;
        AppSettings::setValue("Security/DefaultDevicePassword", "admin123");
        AppSettings::setValue("Network/LocalAddresses", own);
        FakeQuestionAsker yes(true);
        setQuestionAsker(&yes);
        auto countDown = std::make_unique<ModalAnswerer>([](QWidget *modal) {
            auto *dialog = qobject_cast<CCountDownDlg *>(modal);
            if (!dialog)
                return false;
            if (!QTest::qWaitFor([] { return ZK_GetSearchCount() >= 2; }, 10000))
                qWarning("the search found fewer than 2 devices");
            dialog->accept();
            return true;
        });

        simtest::SimWindow client;
        client.start();
        // Both moved devices are added, in the order their new addresses answer.
        QTRY_VERIFY_WITH_TIMEOUT(client.device(subnet + "253") && client.device(subnet + "254"),
                                 40000);
        QCOMPARE(yes.calls, 1);
        const QString first = QString::fromStdString(sim.control("address FR1")).mid(3);
        const QString second = QString::fromStdString(sim.control("address FR2")).mid(3);
        const QStringList moved{first, second};
        QCOMPARE(QSet<QString>(moved.begin(), moved.end()),
                 QSet<QString>({subnet + "254", subnet + "253"}));
        QTRY_COMPARE_WITH_TIMEOUT(client.state(subnet + "254"), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(client.state(subnet + "253"), 1, 20000);
        DeviceRow rows[4] = {};
        int count = 4;
        QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
        QCOMPARE(count, 2);
        QVERIFY(QByteArray(rows[0].ip).startsWith(subnet.toLatin1()));
        QVERIFY(client.stop());
        setQuestionAsker(nullptr);
    }
};

QTEST_MAIN(tst_DevMgmtFirstRunSim)
#include "tst_DevMgmtFirstRunSim.moc"
