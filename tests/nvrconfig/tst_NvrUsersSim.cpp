// The users, network and information pages against a private simulator,
// through the device library and the client core: each page and dialog
// filled and photographed (nvr_<name>.png beside the test programs); an
// account added, edited, its rights changed and deleted, each seen again
// after reopening and the new account logging in; a loopback address
// change; a new cloud password read back from the pairing code. Then a
// log-in without the rights, a recorder rebooting mid-add, damaged and
// missing replies. Throughout, the log port, the library's log and the
// simulator's output are watched: no password may appear in them.
#include "NvrFakes.h"
#include "NvrSimClient.h"

#include "common/AppSettings.h"
#include "common/LogWriter.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QAddUserDlg.h"
#include "nvrconfig/QAuthorityUserDlg.h"
#include "nvrconfig/QEthernetCloudPwSet.h"
#include "nvrconfig/QSysCnfEthernetSetting.h"
#include "nvrconfig/QSysCnfSystemInfo.h"
#include "nvrconfig/QSysCnfUserSetting.h"
#include "ui_QAddUserDlg.h"
#include "ui_QAuthorityUserDlg.h"
#include "ui_QEthernetCloudPwSet.h"
#include "ui_QSysCnfEthernetSetting.h"
#include "ui_QSysCnfSystemInfo.h"
#include "ui_QSysCnfUserSetting.h"
#include "widgets/CloudLoginCode.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace nvrtest;

namespace {

// Drives the configuration dialog against a simulator started once for the whole run with three
// recorders: NVR-U and NVR-R are registered with the client, and NVR-V is reached only through a
// direct "viewer" log-in. Each test gets a fresh dialog from init(), which also hands it to the
// client's router, and cleanup() switches off every mute and garble on the three recorders so that
// damage set in one test does not reach the next. Helpers chain reopen, enterItem and a wait for
// the page's answers. resultOf turns a click into the text the user would see, and loginStatus
// checks accounts on the recorder itself. QtTest runs the slots in declaration order, so
// passwordsNeverLogged, which is last, inspects the logs gathered by every earlier test.
constexpr int kReplyTimeoutMs = 3000;

// Every password the tests type or the recorder holds besides the
// administrator's log-in.
const QList<QByteArray> kSecrets = {
        "Night2024", "Fresh2025", "Cloud2024", "NewCloud77", "oper2024", "view2024", "Intrude99"};

// Guards g_libraryLog against concurrent calls of the callback. passwordsNeverLogged takes the
// same lock to copy the log.
QMutex g_libraryLogMutex;
QByteArray g_libraryLog;
// Registered with the device library in initTestCase. It appends each message as one line and
// ignores the first argument.
void collectLibraryLog(int, const char *text)
{
    QMutexLocker lock(&g_libraryLogMutex);
    g_libraryLog += QByteArray(text) + '\n';
}

// Collects column 1 of every row, which holds the account names on the users page, in table order.
QStringList names(const QTableWidget *table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << cell(table, r, 1);
    return out;
}

// Gives -1 when no row holds the name, because it relies on QStringList::indexOf.
int rowOf(const QTableWidget *table, const QString &name)
{
    return names(table).indexOf(name);
}

} // namespace

class tst_NvrUsersSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesPhotographed_data();
    void pagesPhotographed();
    void accountsRoundTrip();
    void rightsRoundTrip();
    void addressRoundTrip();
    void cloudPasswordRoundTrip();
    void cloudPasswordReplyDamaged();

    void refusedWithoutRights();
    void recorderRebootsMidAdd();
    void damagedAccountList();
    void missingCloudReplyHidesTheCode();
    void passwordsNeverLogged();

private:
    // Waits until the dialog is on screen, so that later clicks and grabs reach a visible window.
    void open(LiveDevice *recorder);
    // Hiding before opening again makes the dialog read the recorder anew, so each reopen shows
    // what the recorder holds at that moment.
    void reopen(LiveDevice *recorder)
    {
        m_dialog->hide();
        open(recorder);
    }
    void enterItem(int item);
    // Waits until no device message has come for 300 ms (at most 5 s): the
    // page's reads are answered.
    void settle()
    {
        // Starting at -1 makes the first pass always record the count and start the quiet timer.
        int seen = -1;
        QElapsedTimer quiet;
        QElapsedTimer total;
        total.start();
        while (total.elapsed() < 5000) {
            // A changed delivery count restarts the 300 ms quiet period, so a steady stream of
            // answers keeps the wait going until the 5 s limit.
            if (m_client->router().delivered != seen) {
                seen = m_client->router().delivered;
                quiet.restart();
            } else if (quiet.elapsed() >= 300) {
                return;
            }
            QTest::qWait(20);
        }
    }
    QSysCnfUserSetting *usersOf(LiveDevice *recorder, int rows);
    QString resultOf(const std::function<void()> &click);
    std::string control(const std::string &line) { return m_client->sim().control(line); }
    // The log-in's status: 4 logged in, 31 refused, 0 no answer.
    int loginStatus(const std::string &address,
                    const char *user,
                    const char *password,
                    int *handle = nullptr);
    void selectRow(QSysCnfUserSetting *page, const QString &name);
    QByteArray pairingLinkRead(QSysCnfSystemInfo *page);
    void save(QWidget *w, const QString &name);

    // Owns the simulator and its router. It is created once in initTestCase and destroyed after
    // the last dialog.
    std::unique_ptr<NvrSimClient> m_client;
    std::unique_ptr<CNVRConfig> m_dialog;
    // Point to NVR-U and NVR-R, which are registered with the client. They stay null until
    // initTestCase has added both.
    LiveDevice *m_main = nullptr;
    LiveDevice *m_reboot = nullptr;
    LiveDevice m_viewer;      // logged in as "viewer", outside the registry
    QUdpSocket m_logListener; // the client's log port
    // Every datagram heard on the log port, one per line, filled by the readyRead handler set up
    // in initTestCase.
    QByteArray m_clientLog;
    QTemporaryDir m_dir;
    QString m_simOutput; // the simulator's standard error
};

void tst_NvrUsersSim::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Every log line the client writes goes to our port, debug included.
    QVERIFY(m_logListener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Binding to port 0 lets the system choose a free port, and the client is then told which port
    // was chosen.
    setLogPort(m_logListener.localPort());
    installQtMessageForwarding();
    QLoggingCategory::setFilterRules(QStringLiteral("korvane.*=true"));
    connect(&m_logListener, &QUdpSocket::readyRead, this, [this] {
        while (m_logListener.hasPendingDatagrams()) {
            QByteArray d(int(m_logListener.pendingDatagramSize()), '\0');
            m_logListener.readDatagram(d.data(), d.size());
            m_clientLog += d + '\n';
        }
    });
    // The simulator's output goes to a file (it inherits our standard error
    // while it starts).
    m_simOutput = m_dir.filePath("sim.err");
    // The saved copy of descriptor 2 restores the test's own standard error once the client has
    // started the simulator. Only the simulator keeps the file as its standard error.
    const int saved = ::dup(2);
    const int out
            = ::open(m_simOutput.toLocal8Bit().constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    QVERIFY(saved >= 0 && out >= 0);
    ::dup2(out, 2);
    m_client = std::make_unique<NvrSimClient>(
            std::vector<std::string>{recorderJson("NVR-U", "\"cloudId\": \"C3000001\""),
                                     recorderJson("NVR-V"),
                                     recorderJson("NVR-R", "\"cloudId\": \"C3000003\"")},
            std::string(),
            kReplyTimeoutMs);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(out);
    // Nothing below can run without the simulator, so the fixture stops here if it did not come
    // up.
    QVERIFY(m_client->ready());
    // After the client, which starts from a settings file of its own.
    AppSettings::setValue("NvrConfig/AppLinkHost", "https://apps.example.test");
    ZK_SetNoopCallback(&collectLibraryLog, 3);
    m_main = m_client->addRecorder(0, "NVR-U");
    m_reboot = m_client->addRecorder(2, "NVR-R");
    QVERIFY(m_main && m_reboot);
    int handle = 0;
    const std::string viewerAddress = m_client->sim().device(1);
    // NVR-V is never passed to addRecorder. Its record is filled by hand from this log-in's
    // handle, so that refusedWithoutRights can use an account with fewer rights.
    QCOMPARE(loginStatus(viewerAddress, "viewer", "view2024", &handle), 4);
    setRecorderRecord(&m_viewer, handle, viewerAddress.c_str());
    // Copies at most one byte less than the buffer, which keeps room for a terminator.
    std::strncpy(m_viewer.user, "viewer", sizeof m_viewer.user - 1);
}

void tst_NvrUsersSim::cleanupTestCase()
{
    // A handle above zero means the viewer log-in succeeded and is still held.
    if (m_viewer.loginHandle > 0)
        ZK_Logout(m_viewer.loginHandle);
    // The dialog is destroyed before the client that delivers its messages.
    m_dialog.reset();
    m_client.reset();
    AppSettings::remove("NvrConfig/AppLinkHost");
}

void tst_NvrUsersSim::init()
{
    m_dialog = std::make_unique<CNVRConfig>();
    m_dialog->layoutPages();
    m_dialog->hide();
    // The router passes device messages to this dialog until cleanup clears the pointer again.
    m_client->router().dialog = m_dialog.get();
}

void tst_NvrUsersSim::cleanup()
{
    m_client->router().dialog = nullptr;
    m_dialog.reset();
    // The commands 2510, 2515 and 2530 are reset on all three recorders, whichever of them a test
    // damaged or silenced.
    for (const char *serial : {"NVR-U", "NVR-V", "NVR-R"}) {
        for (int cmd : {2510, 2515, 2530}) {
            control("mute " + std::string(serial) + " " + std::to_string(cmd) + " off");
            control("garble " + std::string(serial) + " " + std::to_string(cmd) + " off");
        }
    }
}

void tst_NvrUsersSim::open(LiveDevice *recorder)
{
    openFor(*m_dialog, recorder);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void tst_NvrUsersSim::enterItem(int item)
{
    // Selects the group that hoverItem is given from the item number. Items up to 3 use 0, items
    // 12 and 13 use 11, item 15 uses 14, and every other item uses 7. For example, enterItem(8)
    // hovers group 7 and then item 8.
    hoverItem(*m_dialog, item <= 3 ? 0 : item == 12 || item == 13 ? 11 : item == 15 ? 14 : 7, item);
}

QSysCnfUserSetting *tst_NvrUsersSim::usersOf(LiveDevice *recorder, int rows)
{
    reopen(recorder);
    enterItem(2);
    auto *page = m_dialog->page<QSysCnfUserSetting>();
    // A list that never reaches the expected size only raises a warning. The page is still
    // returned, so the caller's own comparisons report the mismatch.
    if (!QTest::qWaitFor([page, rows] { return page->form()->m_TableWidget->rowCount() == rows; },
                         10000))
        qWarning("the list has %d rows", page->form()->m_TableWidget->rowCount());
    return page;
}

QString tst_NvrUsersSim::resultOf(const std::function<void()> &click)
{
    // The spy is created before the click so that a result shown straight away is still counted.
    QSignalSpy shown(m_dialog->resultBox(), &NvrResultBox::resultShown);
    click();
    // Waits up to kReplyTimeoutMs plus 5000 ms, which is 8000 ms in all. A click that leads to no
    // result gives "<nothing shown>".
    if (!QTest::qWaitFor([&] { return shown.count() > 0; }, kReplyTimeoutMs + 5000))
        return QString("<nothing shown>");
    // The signal's first argument decides the outcome: false returns the box text, for example
    // "Add User Fail". True returns the box text only if a message box is visible.
    if (!shown.first().first().toBool())
        return boxText(*m_dialog);
    // Account changes show no box when they are taken.
    return m_dialog->messageBox()->isVisible() ? boxText(*m_dialog) : QString("taken");
}

int tst_NvrUsersSim::loginStatus(const std::string &address,
                                 const char *user,
                                 const char *password,
                                 int *handle)
{
    // Before m_main is set the port falls back to 555. Every call in this file comes after
    // initTestCase has set it.
    const int h = ZK_Login(address.c_str(), m_main ? m_main->loginPort : 555, user, password);
    if (h <= 0)
        return 0;
    int status = 0; // stays 0 when no answer comes
    (void)QTest::qWaitFor(
            [&] {
                // The codes are checked in the order 4, 31, 5, so if several have arrived the last
                // one found wins. A status of 5 is also returned as it is.
                for (int code : {4, 31, 5}) {
                    if (m_client->router().find(h, code))
                        status = code;
                }
                return status != 0;
            },
            10000);
    // The handle is kept only for a successful log-in when the caller asked for it. Every other
    // log-in is logged out at once, so tests do not leave sessions open on the recorder.
    if (handle && status == 4)
        *handle = h;
    else
        ZK_Logout(h);
    return status;
}

void tst_NvrUsersSim::selectRow(QSysCnfUserSetting *page, const QString &name)
{
    QTableWidget *table = page->form()->m_TableWidget;
    // Clearing first ensures that only the named row is selected, whatever an earlier step had
    // selected.
    table->clearSelection();
    table->selectRow(rowOf(table, name));
}

QByteArray tst_NvrUsersSim::pairingLinkRead(QSysCnfSystemInfo *page)
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    // Without zbarimg, or with the code hidden, it returns "<no code>". The caller's comparison
    // with pairingLink() then fails.
    if (zbarimg.isEmpty() || !page->form()->label->isVisible())
        return QByteArray("<no code>");
    const QImage code = page->form()->label->pixmap(Qt::ReturnByValue).toImage();
    // The canvas is three times the code's size and filled white, and the code is drawn in its
    // middle. For example, a 100×100 code sits at (100,100) on a 300×300 canvas and is saved at
    // 900×900 after scaling.
    QImage framed(code.width() * 3, code.height() * 3, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(QRect(code.width(), code.height(), code.width(), code.height()),
                                code);
    const QString file = m_dir.filePath("code.png");
    framed.scaled(framed.size() * 3).save(file);
    QProcess zbar;
    // "--raw" prints only the decoded data and "-q" leaves out zbarimg's summary, so the trimmed
    // output can be compared directly with the link.
    zbar.start(zbarimg, {"--raw", "-q", file});
    zbar.waitForFinished(20000);
    return zbar.readAllStandardOutput().trimmed();
}

void tst_NvrUsersSim::save(QWidget *w, const QString &name)
{
    // Pending paint and layout events are processed first, so the grab shows the finished page.
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    // Needs more than four distinct colours, which rejects a grab of a blank or nearly empty
    // window.
    QVERIFY2(distinctColours(shot) > 4, qPrintable(name + " drew next to nothing"));
    QVERIFY(shot.save(QCoreApplication::applicationDirPath()
                      + QStringLiteral("/nvr_%1.png").arg(name)));
}

void tst_NvrUsersSim::pagesPhotographed_data()
{
    QTest::addColumn<QString>("name");
    for (const char *n : {"users", "adduser", "rights", "network", "cloudpassword", "information"})
        QTest::newRow(n) << QString(n);
}

void tst_NvrUsersSim::pagesPhotographed()
{
    QFETCH(QString, name);
    // The three user rows share one check of the account list. Column 2 shows where an account is
    // used and column 3 its state; here admin is "Local" and standby is "Disable".
    if (name == "users" || name == "adduser" || name == "rights") {
        QSysCnfUserSetting *page = usersOf(m_main, 4);
        QCOMPARE(names(page->form()->m_TableWidget),
                 (QStringList{"admin", "operator", "viewer", "standby"}));
        QCOMPARE(cell(page->form()->m_TableWidget, 0, 2), QString("Local"));
        QCOMPARE(cell(page->form()->m_TableWidget, 3, 3), QString("Disable"));
        if (name == "users") {
            save(m_dialog.get(), name);
        } else if (name == "adduser") {
            selectRow(page, "operator");
            page->form()->m_btnEditUser->click();
            // Editing fills the dialog from the selected account, which the operator's e-mail
            // confirms.
            QVERIFY(QTest::qWaitForWindowExposed(page->addUserDialog()));
            QCOMPARE(page->addUserDialog()->form()->m_lineEditEmail->text(),
                     QString("operator@example.com"));
            save(page->addUserDialog(), name);
        } else {
            selectRow(page, "viewer");
            page->onSetAuthorityBtnClicked();
            QVERIFY(QTest::qWaitForWindowExposed(page->authorityDialog()));
            QCOMPARE(page->authorityDialog()->localRights(), QByteArray("001100000"));
            save(page->authorityDialog(), name);
        }
        return;
    }
    reopen(m_main);
    if (name == "network" || name == "cloudpassword") {
        enterItem(8);
        auto *page = m_dialog->page<QSysCnfEthernetSetting>();
        // The Save button becomes enabled once the page has its answers. Only then are the fields
        // compared.
        QVERIFY(QTest::qWaitFor([page] { return page->form()->m_btnSave->isEnabled(); }, 10000));
        QCOMPARE(page->form()->m_lineEditIPAddress->text(),
                 QString::fromStdString(m_client->sim().device(0)));
        QCOMPARE(page->form()->m_lineEditCloudID->text(), QString("C3000001"));
        QCOMPARE(page->form()->m_lineEditCloudState->text(), QString("Online"));
        if (name == "network") {
            save(m_dialog.get(), name);
        } else {
            // The slot is called by name through the meta-object system rather than by a click.
            QMetaObject::invokeMethod(page, "onCloudPwSetBtnClicked");
            QEthernetCloudPwSet *dlg = page->cloudPasswordDialog();
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            // The dialog is photographed only after the recorder's password has filled the field.
            QVERIFY(QTest::qWaitFor(
                    [dlg] { return !dlg->form()->m_lineEditPassword->text().isEmpty(); }, 10000));
            save(dlg, name);
        }
        return;
    }
    enterItem(12);
    auto *page = m_dialog->page<QSysCnfSystemInfo>();
    // The show-code button appears once the cloud reply is in. Only then can drawPairingCode
    // succeed.
    QVERIFY(QTest::qWaitFor([page] { return page->showCodeButton()->isVisible(); }, 10000));
    QVERIFY(drawPairingCode(page));
    QCOMPARE(page->form()->m_lineEditHardVersion->text(), QString("HW-1.2"));
    QCOMPARE(page->form()->m_lineEditProductSerialNum->text(), QString("NVR-U"));
    save(m_dialog.get(), name);
}

void tst_NvrUsersSim::accountsRoundTrip()
{
    const std::string address = m_client->sim().device(0);
    // Checked before the add, so that the later successful log-in shows the account is new. A
    // disabled account is refused just like an unknown one.
    QCOMPARE(loginStatus(address, "night", "Night2024"), 31);
    QCOMPARE(loginStatus(address, "standby", "stby2024"), 31); // disabled
    QSysCnfUserSetting *page = usersOf(m_main, 4);
    QAddUserDlg *dlg = page->addUserDialog();
    page->form()->m_btnAddUser->click();
    dlg->form()->m_lineEditUserName->setText("night");
    dlg->form()->m_lineEditPassword->setText("Night2024");
    dlg->form()->m_lineEditPswConfim->setText("Night2024");
    dlg->form()->m_lineEditEmail->setText("night@example.com");
    dlg->form()->m_cbxUsable->setCurrentIndex(1);
    QCOMPARE(resultOf([dlg] { QTest::mouseClick(dlg->form()->m_btnOK, Qt::LeftButton); }),
             QString("taken"));
    QCOMPARE(names(page->form()->m_TableWidget).last(), QString("night"));
    QCOMPARE(loginStatus(address, "night", "Night2024"), 4);

    // Edited: a new password and e-mail; its rights stay what they were.
    page = usersOf(m_main, 5);
    QCOMPARE(names(page->form()->m_TableWidget).last(), QString("night"));
    selectRow(page, "night");
    page->form()->m_btnEditUser->click();
    dlg->form()->m_lineEditPassword->setText("Fresh2025");
    dlg->form()->m_lineEditPswConfim->setText("Fresh2025");
    dlg->form()->m_lineEditEmail->setText("dawn@example.com");
    QCOMPARE(resultOf([dlg] { QTest::mouseClick(dlg->form()->m_btnOK, Qt::LeftButton); }),
             QString("taken"));
    page = usersOf(m_main, 5);
    QCOMPARE(page->userList().last().email, QByteArray("dawn@example.com"));
    QCOMPARE(page->userList().last().localAuthority, QByteArray("000000000"));
    // After the edit the old password is refused and the new one accepted, so the change reached
    // the recorder and not just the page.
    QCOMPARE(loginStatus(address, "night", "Night2024"), 31);
    QCOMPARE(loginStatus(address, "night", "Fresh2025"), 4);

    // Deleted: gone after reopening, and it no longer logs in.
    selectRow(page, "night");
    QCOMPARE(resultOf([page] { QTest::mouseClick(page->form()->m_btnDeleteUser, Qt::LeftButton); }),
             QString("taken"));
    // The list is back to the four original accounts, so the recorder is left as it started for
    // later tests.
    page = usersOf(m_main, 4);
    QVERIFY(!names(page->form()->m_TableWidget).contains("night"));
    QCOMPARE(loginStatus(address, "night", "Fresh2025"), 31);
}

void tst_NvrUsersSim::rightsRoundTrip()
{
    QSysCnfUserSetting *page = usersOf(m_main, 4);
    selectRow(page, "viewer");
    page->onSetAuthorityBtnClicked();
    QAuthorityUserDlg *dlg = page->authorityDialog();
    dlg->rightBoxes()[0]->setChecked(true);                                   // local System Config
    dlg->rightBoxes()[QAuthorityUserDlg::kLocalRights + 9]->setChecked(true); // remote Shutdown
    QCOMPARE(resultOf([dlg] { QTest::mouseClick(dlg->form()->m_btnOK, Qt::LeftButton); }),
             QString("taken"));
    page = usersOf(m_main, 4);
    selectRow(page, "viewer");
    page->onSetAuthorityBtnClicked();
    // The stored local rights changed only in their first place, from "001100000" to "101100000",
    // which matches box 0 being checked. The tenth remote place is 1, matching box kLocalRights +
    // 9.
    QCOMPARE(dlg->localRights(), QByteArray("101100000"));
    QCOMPARE(dlg->remoteRights(), QByteArray("0000011001"));
    // The password went back as the recorder holds it: viewer still logs in.
    int handle = 0;
    QCOMPARE(loginStatus(m_client->sim().device(0), "viewer", "view2024", &handle), 4);
    ZK_Logout(handle);
}

void tst_NvrUsersSim::addressRoundTrip()
{
    reopen(m_main);
    enterItem(8);
    auto *page = m_dialog->page<QSysCnfEthernetSetting>();
    auto *f = page->form();
    QVERIFY(QTest::qWaitFor([f] { return f->m_btnSave->isEnabled(); }, 10000));
    // Waits for the page's reads to be answered before typing, so that a late answer cannot
    // overwrite the new entries.
    settle();
    // The new address comes from the simulator, and moved is compared again after reopening.
    const QString moved = QString::fromStdString(m_client->sim().addr(77));
    f->m_lineEditIPAddress->setText(moved);
    f->m_lineEditFirstDNS->setText("127.0.0.53");
    QCOMPARE(resultOf([f] { QTest::mouseClick(f->m_btnSave, Qt::LeftButton); }),
             QString("Config Success"));
    reopen(m_main);
    enterItem(8);
    QVERIFY(QTest::qWaitFor([f] { return f->m_btnSave->isEnabled(); }, 10000));
    // Opening and entering the item both read the address block: typing
    // before the second answer would be overwritten by it.
    settle();
    QCOMPARE(f->m_lineEditIPAddress->text(), moved);
    QCOMPARE(f->m_lineEditFirstDNS->text(), QString("127.0.0.53"));
    QCOMPARE(f->m_lineEditCloudState->text(), QString("Online"));
    // Outside loopback: the recorder refuses, the page keeps the entry.
    f->m_lineEditIPAddress->setText("10.1.2.3");
    f->m_lineEditSubnetMask->setText("255.255.255.0");
    f->m_lineEditGateway->setText("10.1.2.1");
    QCOMPARE(resultOf([f] { QTest::mouseClick(f->m_btnSave, Qt::LeftButton); }),
             QString("Config Fail"));
    QCOMPARE(f->m_lineEditIPAddress->text(), QString("10.1.2.3"));
    // The recorder's own 2005 configuration still holds the moved address after the refused save,
    // so the failure left the first change in place.
    QVERIFY(control("config NVR-U 2005").find(moved.toStdString()) != std::string::npos);
}

void tst_NvrUsersSim::cloudPasswordRoundTrip()
{
    reopen(m_main);
    enterItem(8);
    auto *network = m_dialog->page<QSysCnfEthernetSetting>();
    QMetaObject::invokeMethod(network, "onCloudPwSetBtnClicked");
    QEthernetCloudPwSet *dlg = network->cloudPasswordDialog();
    // The password is typed only after the dialog has its reply from the recorder.
    QVERIFY(QTest::qWaitFor([dlg] { return dlg->hasReply(); }, 10000));
    dlg->form()->m_lineEditPassword->setText("NewCloud77");
    dlg->form()->m_lineEditPasswordComfirm->setText("NewCloud77");
    QCOMPARE(resultOf([dlg] { QTest::mouseClick(dlg->form()->m_btnOK, Qt::LeftButton); }),
             QString("Config Success"));
    // A successful change closes the dialog.
    QVERIFY(!dlg->isVisible());

    reopen(m_main);
    enterItem(12);
    auto *info = m_dialog->page<QSysCnfSystemInfo>();
    // The information page is read again after reopening, so the link is built from the password
    // the recorder now holds.
    QVERIFY(QTest::qWaitFor([info] { return info->pairingLink().contains("q.php?s="); }, 10000));
    QVERIFY(drawPairingCode(info));
    const QByteArray link = pairingLinkRead(info);
    QCOMPARE(link, info->pairingLink());
    QByteArray account;
    // Decodes the part after "?s=". In a link ending "q.php?s=ABC", mid from the index plus 3
    // gives "ABC". It must decode to the administrator, the new password and the cloud ID.
    QVERIFY(decodeCloudLogin(link.mid(link.indexOf("?s=") + 3), &account));
    QCOMPARE(account, QByteArray("admin:NewCloud77@C3000001"));
}

void tst_NvrUsersSim::refusedWithoutRights()
{
    // Keeps the recorder's account configuration from before the attempts, so that the comparison
    // at the end shows none of them reached NVR-V.
    const std::string accountsBefore = control("config NVR-V 2510");
    QSysCnfUserSetting *page = usersOf(&m_viewer, 4);
    // Row 2 is the viewer account this dialog is logged in as, shown as "Remote".
    QCOMPARE(cell(page->form()->m_TableWidget, 2, 2), QString("Remote")); // the account logged in
    QAddUserDlg *add = page->addUserDialog();
    page->form()->m_btnAddUser->click();
    add->form()->m_lineEditUserName->setText("intruder");
    add->form()->m_lineEditPassword->setText("Intrude99");
    add->form()->m_lineEditPswConfim->setText("Intrude99");
    QCOMPARE(resultOf([add] { QTest::mouseClick(add->form()->m_btnOK, Qt::LeftButton); }),
             QString("Add User Fail"));
    add->form()->m_btnCancel->click();
    selectRow(page, "operator");
    page->form()->m_btnEditUser->click();
    add->form()->m_lineEditEmail->setText("x@y.z");
    QCOMPARE(resultOf([add] { QTest::mouseClick(add->form()->m_btnOK, Qt::LeftButton); }),
             QString("Edit User Fail"));
    add->form()->m_btnCancel->click();
    // The operator row chosen for the edit is still selected, so the rights dialog opens for that
    // account.
    page->onSetAuthorityBtnClicked();
    QAuthorityUserDlg *rights = page->authorityDialog();
    rights->rightBoxes()[0]->setChecked(false);
    QCOMPARE(resultOf([rights] { QTest::mouseClick(rights->form()->m_btnOK, Qt::LeftButton); }),
             QString("Authority change failure!"));
    rights->form()->m_btnClose->click();
    selectRow(page, "operator");
    QCOMPARE(resultOf([page] { QTest::mouseClick(page->form()->m_btnDeleteUser, Qt::LeftButton); }),
             QString("Delete User Fail"));
    QCOMPARE(names(page->form()->m_TableWidget),
             (QStringList{"admin", "operator", "viewer", "standby"}));
    QCOMPARE(control("config NVR-V 2510"), accountsBefore);

    enterItem(8);
    auto *network = m_dialog->page<QSysCnfEthernetSetting>();
    QVERIFY(QTest::qWaitFor([network] { return network->form()->m_btnSave->isEnabled(); }, 10000));
    // Saving the unchanged network settings is refused for this account as well.
    QCOMPARE(resultOf([network] { QTest::mouseClick(network->form()->m_btnSave, Qt::LeftButton); }),
             QString("Config Fail"));
    QMetaObject::invokeMethod(network, "onCloudPwSetBtnClicked");
    QEthernetCloudPwSet *cloud = network->cloudPasswordDialog();
    QVERIFY(QTest::qWaitFor([cloud] { return cloud->hasReply(); }, 10000));
    cloud->form()->m_lineEditPassword->setText("Intrude99");
    cloud->form()->m_lineEditPasswordComfirm->setText("Intrude99");
    QCOMPARE(resultOf([cloud] { QTest::mouseClick(cloud->form()->m_btnOK, Qt::LeftButton); }),
             QString("Config Fail"));
    // The recorder still holds its original cloud password after the refused change.
    QVERIFY(control("config NVR-V 2515").find("Cloud2024") != std::string::npos);
}

void tst_NvrUsersSim::recorderRebootsMidAdd()
{
    QSysCnfUserSetting *page = usersOf(m_reboot, 4);
    QAddUserDlg *dlg = page->addUserDialog();
    page->form()->m_btnAddUser->click();
    dlg->form()->m_lineEditUserName->setText("late");
    dlg->form()->m_lineEditPassword->setText("Night2024");
    dlg->form()->m_lineEditPswConfim->setText("Night2024");
    // The reboot is set off after the form is filled and before OK is pressed. The 100 ms pause
    // lets it take hold before the add is sent.
    QCOMPARE(control("reboot NVR-R"), std::string("ok"));
    QTest::qWait(100);
    QCOMPARE(resultOf([dlg] { QTest::mouseClick(dlg->form()->m_btnOK, Qt::LeftButton); }),
             QString("Add User Fail"));
    // After the failure the page still lists the four accounts, and the dialog stays open with OK
    // enabled so that the add can be tried again.
    QCOMPARE(page->userList().size(), 4);
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->form()->m_btnOK->isEnabled());
    dlg->form()->m_btnCancel->click();
    // Back again: the list shows the recorder's own accounts.
    QVERIFY(QTest::qWaitFor(
            [&] {
                // Leaves the users item and enters it again on every try, so a new read is sent
                // until the rebooted recorder answers, for up to 20 s.
                enterItem(1);
                enterItem(2);
                QTest::qWait(200);
                return page->form()->m_TableWidget->rowCount() == 4;
            },
            20000));
}

void tst_NvrUsersSim::cloudPasswordReplyDamaged()
{
    // The password is read once; asked again, the recorder's answer is cut
    // short: the page says so, and the dialog shows nothing of the first.
    reopen(m_main);
    enterItem(8);
    auto *network = m_dialog->page<QSysCnfEthernetSetting>();
    QEthernetCloudPwSet *dlg = network->cloudPasswordDialog();
    // The first request is answered normally and fills the password field. Only after that is the
    // 2515 reply damaged, and cleanup undoes the damage.
    QMetaObject::invokeMethod(network, "onCloudPwSetBtnClicked");
    QVERIFY(QTest::qWaitFor([dlg] { return dlg->hasReply(); }, 10000));
    QVERIFY(!dlg->form()->m_lineEditPassword->text().isEmpty());
    QCOMPARE(control("garble NVR-U 2515 truncated"), std::string("ok"));
    QMetaObject::invokeMethod(network, "onCloudPwSetBtnClicked");
    QLabel *notice = m_dialog->replyNotice();
    QVERIFY(QTest::qWaitFor([notice] { return notice->isVisible(); }, 10000));
    QCOMPARE(notice->text(), QString("Failed to get the configuration from the device."));
    // The failed second read clears the reply and both password fields instead of keeping the
    // first answer.
    QVERIFY(!dlg->hasReply());
    QVERIFY(dlg->form()->m_lineEditPassword->text().isEmpty());
    QVERIFY(dlg->form()->m_lineEditPasswordComfirm->text().isEmpty());
}

void tst_NvrUsersSim::damagedAccountList()
{
    // Each kind of damage is checked on a freshly reopened dialog, with 400 ms for the reply. Only
    // "wrong-root" may still fill the table. For every kind, the page's list and the table must
    // have the same length.
    for (const char *kind : {"truncated", "wrong-root", "empty", "non-xml"}) {
        QCOMPARE(control(std::string("garble NVR-U 2510 ") + kind), std::string("ok"));
        reopen(m_main);
        enterItem(2);
        QTest::qWait(400);
        auto *page = m_dialog->page<QSysCnfUserSetting>();
        QVERIFY2(page->form()->m_TableWidget->rowCount() == 0 || QByteArray(kind) == "wrong-root",
                 kind);
        QVERIFY(page->userList().size() == page->form()->m_TableWidget->rowCount());
    }
    // Switching the garble off here, and again in cleanup, leaves NVR-U's account replies whole
    // for later tests.
    control("garble NVR-U 2510 off");
}

void tst_NvrUsersSim::missingCloudReplyHidesTheCode()
{
    // First a recorder with its password and code ...
    reopen(m_main);
    enterItem(12);
    auto *info = m_dialog->page<QSysCnfSystemInfo>();
    QVERIFY(QTest::qWaitFor([info] { return info->showCodeButton()->isVisible(); }, 10000));
    QVERIFY(drawPairingCode(info));
    // ... then one whose 2515 never answers: no code, nothing of the first.
    QCOMPARE(control("mute NVR-R 2515 on"), std::string("ok"));
    reopen(m_reboot);
    enterItem(12);
    // Waits until the page shows NVR-R's cloud ID, which proves its other answers arrived. The
    // extra 300 ms gives a late 2515 reply time to show up.
    QVERIFY(QTest::qWaitFor(
            [info] { return info->form()->m_lineEditCloudIDNum->text() == "C3000003"; }, 10000));
    QTest::qWait(300);
    QVERIFY(!info->form()->label->isVisible());
    QVERIFY(!info->showCodeButton()->isVisible());
    QVERIFY(info->pairingLink().isEmpty());
    QVERIFY(m_dialog->cloudPassword().isEmpty());
}

void tst_NvrUsersSim::passwordsNeverLogged()
{
    // The pause and the event processing let datagrams still on their way reach the readyRead
    // handler before m_clientLog is read.
    QTest::qWait(300);
    QApplication::processEvents();
    QFile sim(m_simOutput);
    QVERIFY(sim.open(QIODevice::ReadOnly));
    const QByteArray simLog = sim.readAll();
    QByteArray libraryLog;
    {
        QMutexLocker lock(&g_libraryLogMutex);
        libraryLog = g_libraryLog;
    }
    // An empty client log would make the checks below pass without testing anything, so it fails
    // first.
    QVERIFY2(!m_clientLog.isEmpty(), "the client's log port heard nothing");
    // Each secret is looked for in the client log, the library log and the simulator's output, and
    // the message names the secret that was found.
    for (const QByteArray &secret : kSecrets) {
        QVERIFY2(!m_clientLog.contains(secret), secret.constData());
        QVERIFY2(!libraryLog.contains(secret), secret.constData());
        QVERIFY2(!simLog.contains(secret), secret.constData());
    }
}

QTEST_MAIN(tst_NvrUsersSim)
#include "tst_NvrUsersSim.moc"
