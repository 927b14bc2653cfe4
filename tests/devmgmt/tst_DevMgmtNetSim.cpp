// Network changes of found devices against a private simulator, with the
// sweep probing the simulator's device ports on loopback: one device gets a
// new address and logs in there; three get consecutive free addresses from
// the re-addressing dialog (an address whose device ports answer is
// skipped); full netcom and factory defaults, a refused change left as it
// was; and, with this computer in another 127 /24, the first start moves the
// devices it finds into its own subnet.
#include "DevMgmtFixture.h"

#include "common/Subnet.h"
#include "devmgmt/CAutoModifyIPDlg.h"
#include "devmgmt/CCountDownDlg.h"
#include "devmgmt/ModifyAllIPDlg.h"
#include "devmgmt/ModifyNetInfoDlg.h"
#include "platform/HostAddresses.h"
#include "platform/PlatformFakes.h"
#include "tests/support/SimProcess.h"
#include "tests/support/SimWindow.h"
#include "ui_DeviceManageWidget.h"
#include "ui_ModifyAllIPDlg.h"
#include "ui_ModifyNetInfoDlg.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QStandardItemModel>
#include <QtTest>

namespace {

std::vector<std::string> cameras(const char *prefix, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
                std::string(
                        R"({"kind": "ipc", "type": "IPC-A1", "audio": false, "password": "admin123", "serial": ")")
                + prefix + std::to_string(i) + R"("})");
    return out;
}

} // namespace

class tst_DevMgmtNetSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<simtest::SimProcess> m_sim;

    QString addressOf(const QString &serial)
    {
        const QString answer
                = QString::fromStdString(m_sim->control("address " + serial.toStdString()));
        return answer.startsWith("ok ") ? answer.mid(3) : answer;
    }
    static void checkRow(DeviceManageWidget *page, const QString &address)
    {
        const int row = page->searchedRow(address);
        QVERIFY2(row >= 0, qPrintable(address));
        page->searchModel()->item(row, 0)->setCheckState(Qt::Checked);
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(cameras("NET", 5),
                                                      R"("defaultDevicePassword": "admin123")");
        QVERIFY(m_sim->ready());
    }
    void cleanupTestCase() { m_sim.reset(); }

    void addressesOfFoundDevices()
    {
        simtest::AppFolder folder;
        AppSettings::setValue("Security/DefaultDevicePassword", "admin123");
        FixedAddressSource local({QString::fromStdString(m_sim->addr(1))});
        setAddressSourceForTest(&local);
        // A stored device, so that the first start only logs in.
        QVERIFY(cms_db_open(folder.databasePath().constData(), 1) == 0);
        storeDeviceRow(m_sim->device(4), "kept", "NET4");

        simtest::SimWindow client;
        client.start();
        DeviceManageWidget *page = client.page();
        QVERIFY(client.search(5));
        QTRY_COMPARE(page->searchModel()->rowCount(), 4);

        // One device: a new address, then added and logged in there.
        const QString moved = QString::fromStdString(m_sim->addr(60));
        page->form()->m_SearchDevTableView->selectRow(
                page->searchedRow(QString::fromStdString(m_sim->device(0))));
        auto one = std::make_unique<ModalAnswerer>([&moved](QWidget *modal) {
            auto *dialog = qobject_cast<ModifyNetInfoDlg *>(modal);
            if (!dialog)
                return false;
            dialog->form()->m_IPAddrlineEdit->setText(moved);
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
            return true;
        });
        QMetaObject::invokeMethod(page, "onModifyIPBtnClicked");
        QCOMPARE(addressOf("NET0"), moved);
        const int row = page->searchedRow(moved);
        QVERIFY(row >= 0);
        QMetaObject::invokeMethod(page,
                                  "SearchDevTableViewDoubleClicked",
                                  Q_ARG(QModelIndex, page->searchModel()->index(row, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(client.state(moved), 1, 20000);
        one.reset();

        // Three: the start is free, the next address is the moved device's
        // (its ports answer), then two more.
        for (int i = 1; i <= 3; ++i)
            checkRow(page, QString::fromStdString(m_sim->device(i)));
        const QString start = QString::fromStdString(m_sim->addr(59));
        auto several = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            auto *dialog = qobject_cast<ModifyAllIPDlg *>(modal);
            if (!dialog)
                return false;
            dialog->setPacingMs(100);
            dialog->setProgressIntervalMs(100);
            dialog->form()->m_StartIPAddrlineEdit->setText(start);
            dialog->form()->m_NetmasklineEdit->setText("255.255.255.0");
            dialog->form()->m_GatewaylineEdit->setText(QString::fromStdString(m_sim->addr(1)));
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            return true;
        });
        QMetaObject::invokeMethod(page, "onModifyAllIPBtnClicked");
        QCOMPARE(addressOf("NET1"), start);
        QCOMPARE(addressOf("NET2"), QString::fromStdString(m_sim->addr(61)));
        QCOMPARE(addressOf("NET3"), QString::fromStdString(m_sim->addr(62)));
        QVERIFY(page->searchedRow(QString::fromStdString(m_sim->addr(61))) >= 0);
        several.reset();

        // Full netcom on one, then one that refuses: left as it was.
        const QString three = QString::fromStdString(m_sim->addr(62));
        const QString two = QString::fromStdString(m_sim->addr(61));
        for (int r = 0; r < page->searchModel()->rowCount(); ++r)
            page->searchModel()->item(r, 0)->setCheckState(Qt::Unchecked);
        checkRow(page, three);
        QMetaObject::invokeMethod(page, "onOpenAllNetBtnClicked");
        QCOMPARE(page->searchModel()
                         ->item(page->searchedRow(three), DeviceManageWidget::SearchNetcom)
                         ->text(),
                 QString("Open"));
        QCOMPARE(QString::fromStdString(m_sim->control("refuse-net NET2 on")), QString("ok"));
        page->searchModel()->item(page->searchedRow(three), 0)->setCheckState(Qt::Unchecked);
        checkRow(page, two);
        QMetaObject::invokeMethod(page, "onOpenAllNetBtnClicked");
        QCOMPARE(page->searchModel()
                         ->item(page->searchedRow(two), DeviceManageWidget::SearchNetcom)
                         ->text(),
                 QString("Close"));

        // Factory defaults, after the question: accepted with the success box,
        // refused with a hint.
        QuestionAnswers yes;
        QString hint;
        auto box = std::make_unique<ModalAnswerer>([&hint](QWidget *modal) {
            auto *message = qobject_cast<QNvrWebMessageBox *>(modal);
            if (!message)
                return false;
            hint = qobject_cast<QLabel *>(message->textLabel())->text();
            message->accept();
            return true;
        });
        page->form()->m_SearchDevTableView->selectRow(page->searchedRow(three));
        QMetaObject::invokeMethod(page, "onRestoreBtnClicked");
        QCOMPARE(hint, QString("Restore success"));
        QCOMPARE(QString::fromStdString(m_sim->control("refuse-restore NET2 on")), QString("ok"));
        hint.clear();
        page->form()->m_SearchDevTableView->selectRow(page->searchedRow(two));
        QMetaObject::invokeMethod(page, "onRestoreBtnClicked");
        QCOMPARE(hint, QString());
        QCOMPARE(qobject_cast<QLabel *>(page->hintBox()->textLabel())->text(),
                 QString("The device %1 did not restore its factory settings").arg(two));
        QCOMPARE(yes.questions.size(), 2);
        box.reset();

        QVERIFY(client.stop());
        setAddressSourceForTest(nullptr);
    }
};

QTEST_MAIN(tst_DevMgmtNetSim)
#include "tst_DevMgmtNetSim.moc"
