// The users, network and information pages and their dialogs inside the NVR
// dialog, against a recording call table: what the replies show (tables of
// replies), the checks before a send in their order, the texts byte for
// byte, changes taken only on the recorder's answer, passwords kept no
// longer than the recorder is shown, and the pairing code read back from
// its picture (zbarimg) and unscrambled.
#include "NvrFakes.h"

#include "common/AppSettings.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "devconfig/ConfigCommands.h"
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

#include <QCheckBox>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace nvrtest;

namespace {

constexpr int kHandle = 7;
// The set-user command with bit 31 set, which these tests send through answer() as the recorder's
// refusal. The OR is done in unsigned so that setting the top bit does not overflow a signed int
// before the conversion back.
const int kFailed2530 = int(0x80000000u | unsigned(CMD_NVR_SET_USER_CONFIG));

// The recorder's list as most cases use it: admin, operator, viewer.
const char kThreeAccounts[]
        = "<UserConfig>"
          "<Account Username=\"admin\" Password=\"adminpw1\" LoginStat=\"1\" Status=\"1\" Email=\"\" "
          "LocalAuthority=\"111111111\" RemoteAuthority=\"1111111111\"/>"
          "<Account Username=\"operator\" Password=\"oper2024\" LoginStat=\"2\" Status=\"1\" Email=\"op@example.com\" "
          "LocalAuthority=\"111000000\" RemoteAuthority=\"1000000001\"/>"
          "<Account Username=\"viewer\" Password=\"view2024\" LoginStat=\"2\" Status=\"0\" Email=\"\" "
          "LocalAuthority=\"001100000\" RemoteAuthority=\"0000011000\"/>"
          "</UserConfig>";

QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString("<none>");
}

// Rows as "number|name|status|usable".
QStringList rowsOf(const QTableWidget *table)
{
    QStringList rows;
    // Only the first four columns are joined, for example "1|admin|Local|Enable".
    for (int r = 0; r < table->rowCount(); ++r)
        rows << QStringList{cell(table, r, 0),
                            cell(table, r, 1),
                            cell(table, r, 2),
                            cell(table, r, 3)}
                        .join('|');
    return rows;
}

// Gives count accounts user0, user1 and so on, each usable and without LoginStat, so their status
// cell has no item; with 15 of them the add check meets its account limit.
QByteArray accounts(int count)
{
    QByteArray xml = "<UserConfig>";
    for (int i = 0; i < count; ++i)
        xml += "<Account Username=\"user" + QByteArray::number(i)
               + "\" Password=\"p\" Status=\"1\"/>";
    return xml + "</UserConfig>";
}

// The expected request texts are written with "\n" for readability; each one becomes the "\r\n"
// the request layout puts between lines.
QByteArray crlf(const QByteArray &lines)
{
    QByteArray out = lines;
    out.replace("\n", "\r\n");
    return out;
}

} // namespace

// Every test gets a fresh dialog and a fresh recording call table from init(), opened for
// m_recorder, so neither calls nor accounts carry over from an earlier test.
class tst_NvrUsersPages : public QObject
{
    Q_OBJECT
private slots:
    // Runs once; the settings file lies in m_settings, which lives as long as the test object.
    void initTestCase()
    {
        // Settings of this run only, whatever else runs beside it.
        AppSettings::setFilePath(m_settings.filePath("korvane.ini"));
    }
    void init();
    void cleanup();

    void userListReplies_data();
    void userListReplies();
    void buttonRules();
    void accountOfTheSelectedRow();
    void addEditChecks_data();
    void addEditChecks();
    void addTakenOnTheRecordersAnswer();
    void editKeepsRightsAndPassword();
    void editKeepsAnUnknownStatus();
    void deleteTakenOnTheRecordersAnswer();
    void passwordsLiveOnlyWithTheRecorder();
    void rightsStrings_data();
    void rightsStrings();
    void rightsRefused();

    void lanReplies_data();
    void lanReplies();
    void lanChecks_data();
    void lanChecks();
    void lanSetText();

    void cloudPasswordRule_data();
    void cloudPasswordRule();
    void cloudReplyAndSetText();

    void informationReplies_data();
    void informationReplies();
    void scramblerLengthAndRoundTrip();
    void pairingCodeFromBothReplies_data();
    void pairingCodeFromBothReplies();
    void pairingCodeDecodesToTheLink();

private:
    // Opens the page of a given item index and waits for what the opening sends; the calls are
    // cleared before the page is returned.
    template<class Page> Page *openOn(int item);
    QSysCnfUserSetting *usersWith(const char *reply);
    void select(QSysCnfUserSetting *page, int row);
    // An empty string stands for "no box shown", so the expected strings can be compared directly.
    QString boxShown() const
    {
        return m_dialog->messageBox()->isVisible() ? boxText(*m_dialog) : QString();
    }
    // An empty reply whose type alone says success (the plain command) or failure (bit 31 set).
    void answer(int type) { m_dialog->dispatchResponse("", type, kHandle); }

    QTemporaryDir m_settings;
    // Held by pointer so init() can build a new one each time and cleanup() can end it at a known
    // point.
    std::unique_ptr<RecordingSdk> m_sdk;
    std::unique_ptr<CNVRConfig> m_dialog;
    // m_recorder uses kHandle; m_other has handle 9 and another address, and opening it checks
    // that nothing of the first recorder stays behind.
    LiveDevice m_recorder{recorderRecord(kHandle)};
    LiveDevice m_other{recorderRecord(9, "127.0.0.22")};
};

void tst_NvrUsersPages::init()
{
    // Reset before every test so that no earlier value of this global carries over.
    g_loginType = 0;
    // The link host must be set for a pairing link to be built; pairingCodeDecodesToTheLink
    // removes it to show that without it there is neither link nor code.
    AppSettings::setValue("NvrConfig/AppLinkHost", "https://apps.example.test");
    m_sdk = std::make_unique<RecordingSdk>();
    // Tests change this record, for example loginHandle in the delete test and the address in the
    // information test, so it is rebuilt each time.
    m_recorder.config() = recorderRecord(kHandle);
    m_dialog = std::make_unique<CNVRConfig>();
    m_dialog->layoutPages();
    openFor(*m_dialog, &m_recorder);
    // A long timeout keeps a result box that waits for an answer from running out while a test is
    // still dispatching.
    m_dialog->resultBox()->setTimeoutMs(60000);
}

void tst_NvrUsersPages::cleanup()
{
    // The dialog goes first, then the call table, the reverse of their creation in init().
    m_dialog.reset();
    m_sdk.reset();
    AppSettings::remove("NvrConfig/AppLinkHost");
}

template<class Page> Page *tst_NvrUsersPages::openOn(int item)
{
    // Items 8 and 12 sit under categories 7 and 11; every other item used here sits under category
    // 0. Hovering the visible label whose index matches opens the page.
    m_dialog->selectCategory(item == 8 ? 7 : item == 12 ? 11 : 0);
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i) {
        if (!m_dialog->itemLabel(i)->isHidden() && m_dialog->itemLabel(i)->index() == item)
            hover(*m_dialog, m_dialog->itemLabel(i));
    }
    // What the opening sends after a gap goes out before the calls are cleared.
    if (!QTest::qWaitFor([this] { return m_dialog->requestsDue() == 0; }))
        QTest::qFail("requests of the opening still due", __FILE__, __LINE__);
    // After this clear, calls() and texts() hold only what the test itself causes.
    m_sdk->clear();
    return m_dialog->page<Page>();
}

QSysCnfUserSetting *tst_NvrUsersPages::usersWith(const char *reply)
{
    auto *page = openOn<QSysCnfUserSetting>(2);
    // Users page is item 2; the list reply comes with kHandle, so it is taken for m_recorder.
    m_dialog->dispatchResponse(reply, CMD_NVR_USER_CONFIG, kHandle);
    return page;
}

void tst_NvrUsersPages::select(QSysCnfUserSetting *page, int row)
{
    QTableWidget *table = page->form()->m_TableWidget;
    // Clearing first leaves exactly one selected row, the one the test names.
    table->clearSelection();
    table->selectRow(row);
}

// --- Users page ------------------------------------------------------------

void tst_NvrUsersPages::userListReplies_data()
{
    // Each case loads kThreeAccounts first and then this reply, so an empty rows list shows that a
    // bad or empty reply clears the earlier list instead of keeping it.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("firstName"); // as kept in the list

    // Only the account named admin gets a status text in these rows: LoginStat 1 shows "Local" and
    // 2 shows "Remote", while operator with LoginStat 2 shows an empty status.
    QTest::newRow("three accounts")
            << QByteArray(kThreeAccounts)
            << QStringList{"1|admin|Local|Enable", "2|operator||Enable", "3|viewer||Disable"}
            << QByteArray("admin");
    // The account whose Email is "Default" gets neither a row nor a number, so the third account
    // becomes number 2; its status cell has no item because it has no LoginStat.
    QTest::newRow("\"Default\" in the second account's Email") << QByteArray(
            "<U><A Username=\"admin\" LoginStat=\"2\" Status=\"1\"/>"
            "<A Username=\"slot\" Email=\"Default\" Status=\"1\"/><A Username=\"third\" Status=\"1\"/></U>")
                                                               << QStringList{"1|admin|Remote|Enable",
                                                                              "2|third|<none>|Enable"}
                                                               << QByteArray("admin");
    // The account that has a child element is left out, and the plain one becomes number 1.
    QTest::newRow("an account with a child element takes no number")
            << QByteArray(
                       "<U><A Username=\"nested\"><X/></A><A Username=\"plain\" Status=\"0\"/></U>")
            << QStringList{"1|plain|<none>|Disable"} << QByteArray("plain");
    // LoginStat is judged against the name read up to that point, which is still empty, so this
    // admin shows an empty status instead of "Local".
    QTest::newRow("LoginStat before Username: compared with the name read so far")
            << QByteArray("<U><A LoginStat=\"1\" Username=\"admin\" Status=\"1\"/></U>")
            << QStringList{"1|admin||Enable"} << QByteArray("admin");
    // 29 bytes plus two two-byte sequences make 33 bytes; a cut at 31 ends exactly after the first
    // sequence, so both the stored and the shown name hold 31 bytes with no split character.
    QTest::newRow("a name over 31 bytes kept and shown cut at a character")
            << QByteArray("<U><A Username=\"" + QByteArray(29, 'n')
                          + "\xc3\xa9\xc3\xa9\" Status=\"1\"/></U>")
            << QStringList{"1|" + QString(29, 'n') + QString::fromUtf8("\xc3\xa9")
                           + "|<none>|Enable"}
            << QByteArray(29, 'n') + "\xc3\xa9";
    // Both the stored and the shown name are cut to 31 bytes.
    QTest::newRow("a name of 500 KB kept and shown cut")
            << QByteArray("<U><A Username=\"" + QByteArray(500 * 1000, 'n')
                          + "\" Status=\"1\"/></U>")
            << QStringList{"1|" + QString(31, 'n') + "|<none>|Enable"} << QByteArray(31, 'n');
    // 8 << 20 is 8,388,608 bytes; the whole reply is refused and the table is emptied.
    QTest::newRow("a name of 8 MB: refused")
            << QByteArray("<U><A Username=\"" + QByteArray(8 << 20, 'n') + "\" Status=\"1\"/></U>")
            << QStringList() << QByteArray();
    QTest::newRow("nested 30,000 levels: refused") << QByteArray(
            "<U>" + QByteArray("<A>").repeated(30000) + QByteArray("</A>").repeated(30000) + "</U>")
                                                   << QStringList() << QByteArray();
    QTest::newRow("with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + kThreeAccounts
            << QStringList{"1|admin|Local|Enable", "2|operator||Enable", "3|viewer||Disable"}
            << QByteArray("admin");
    // Fifteen rows numbered 1 to 15 for user0 to user14, none of them with a status item.
    QTest::newRow("fifteen accounts") << accounts(15) << [] {
        QStringList rows;
        for (int i = 0; i < 15; ++i)
            rows << QString("%1|user%2|<none>|Enable").arg(i + 1).arg(i);
        return rows;
    }() << QByteArray("user0");
    // An empty list, a cut reply and non-XML bytes all leave the table and the list empty.
    QTest::newRow("empty table") << QByteArray("<UserConfig></UserConfig>") << QStringList()
                                 << QByteArray();
    QTest::newRow("cut reply") << QByteArray("<UserConfig><Account Username=\"adm") << QStringList()
                               << QByteArray();
    QTest::newRow("not XML") << QByteArray("\x01\x02garbage") << QStringList() << QByteArray();
}

void tst_NvrUsersPages::userListReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, firstName);
    // A full list first: every reply replaces it whole.
    QSysCnfUserSetting *page = usersWith(kThreeAccounts);
    m_dialog->dispatchResponse(reply.constData(), CMD_NVR_USER_CONFIG, kHandle);
    QCOMPARE(rowsOf(page->form()->m_TableWidget), rows);
    // The kept list and the table always hold the same number of accounts.
    QCOMPARE(page->userList().size(), rows.size());
    if (!rows.isEmpty())
        QCOMPARE(page->userList().first().userName, firstName);
}

void tst_NvrUsersPages::buttonRules()
{
    QSysCnfUserSetting *page = usersWith(kThreeAccounts);
    auto *f = page->form();
    // The authority button stays hidden throughout; the authority dialog is opened by calling
    // onSetAuthorityBtnClicked directly.
    QVERIFY(f->m_btnSetAuthority->isHidden());
    QTableWidget *table = f->m_TableWidget;
    // Clicking admin's row disables delete and authority but leaves edit enabled.
    emit table->itemClicked(table->item(0, 1));
    QVERIFY(!f->m_btnDeleteUser->isEnabled());
    QVERIFY(!f->m_btnSetAuthority->isEnabled());
    QVERIFY(f->m_btnEditUser->isEnabled());
    // A refresh keeps the buttons; another row or opening the item again
    // enables them.
    page->refreshTable();
    QVERIFY(!f->m_btnDeleteUser->isEnabled());
    // Any other row, here viewer's, enables delete again.
    emit table->itemClicked(table->item(2, 0));
    QVERIFY(f->m_btnDeleteUser->isEnabled());
    emit table->itemClicked(table->item(0, 0));
    openOn<QSysCnfUserSetting>(1);
    openOn<QSysCnfUserSetting>(2);
    QVERIFY(f->m_btnDeleteUser->isEnabled());
    QVERIFY(f->m_btnSetAuthority->isHidden());
}

void tst_NvrUsersPages::accountOfTheSelectedRow()
{
    // An account without Username has a row with one cell only: the row
    // index, not its second item, names the account.
    QSysCnfUserSetting *page
            = usersWith("<U><A Username=\"admin\" Status=\"1\"/><A Status=\"1\" Email=\"x@y.z\"/>"
                        "<A Username=\"third\" Status=\"1\"/></U>");
    // With no row selected the delete button only shows the box and sends nothing.
    page->form()->m_btnDeleteUser->click();
    QCOMPARE(boxShown(), QString("Please select a user first!"));
    m_dialog->messageBox()->hide();
    // Row 1 is the account without Username; the edit dialog shows its e-mail, so the account is
    // found by the row index.
    select(page, 1);
    page->onEditUserBtnClicked();
    QCOMPARE(page->addUserDialog()->form()->m_lineEditEmail->text(), QString("x@y.z"));
    page->addUserDialog()->hide();
    select(page, 2);
    page->form()->m_btnDeleteUser->click();
    // Exactly one request goes out, and it names "third", the account of row 2.
    QCOMPARE(m_sdk->texts().size(), 1);
    QVERIFY(m_sdk->texts().first().contains("Username=\"third\""));
}

void tst_NvrUsersPages::addEditChecks_data()
{
    // Rows with mode 1 are held to the add rules, such as the account limit and the existing-name
    // check, and rows with mode 3 to the edit rules.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("info"); // the info line after OK
    QTest::addColumn<QString>("box");  // the dialog's own box
    QTest::addColumn<bool>("sent");

    const QByteArray three(kThreeAccounts);
    const QString euro = QString::fromUtf8("\xe2\x82\xac"); // three bytes in UTF-8
    // With 15 accounts the limit is reported in the dialog's own box even though every field is
    // empty, so it comes before every other check.
    QTest::newRow("15 accounts: limit before anything")
            << 1 << accounts(15) << ""
            << ""
            << ""
            << ""
            << ""
            << "Failed to create a new user, has been to the maximum number of users!" << false;
    // An edit of an existing account goes out even with empty password fields, since an edit keeps
    // the stored password.
    QTest::newRow("15 accounts: an edit is not limited") << 3 << accounts(15) << "user3"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "" << true;
    QTest::newRow("empty name") << 1 << three << ""
                                << "pw"
                                << "pw"
                                << ""
                                << "The username cannot be empty"
                                << "" << false;
    // Longer entries are refused naming their field, never cut to fit.
    QTest::newRow("name of 40 characters") << 1 << three << QString(40, 'n') << "pw"
                                           << "pw"
                                           << ""
                                           << "User Name: at most 15 characters"
                                           << "" << false;
    // Fifteen characters is the highest accepted name length.
    QTest::newRow("name of 15 characters") << 1 << three << QString(15, 'n') << "pw"
                                           << "pw"
                                           << ""
                                           << ""
                                           << "" << true;
    // The name length limit does not apply to an edit, so a 20-character name from the recorder is
    // sent back.
    QTest::newRow("edit of the recorder's 20-character name")
            << 3 << QByteArray("<U><A Username=\"" + QByteArray(20, 'r') + "\" Status=\"1\"/></U>")
            << QString(20, 'r') << ""
            << ""
            << ""
            << ""
            << "" << true;
    QTest::newRow("password of 17 characters")
            << 1 << three << "new" << QString(17, 'p') << QString(17, 'p') << ""
            << "Password: at most 16 characters"
            << "" << false;
    QTest::newRow("password of 16 characters")
            << 1 << three << "new" << QString(16, 'p') << QString(16, 'p') << ""
            << ""
            << "" << true;
    QTest::newRow("e-mail of 32 characters")
            << 1 << three << "new"
            << "pw"
            << "pw"
            << "a@b.c" + QString(27, 'x') << "Email: at most 31 characters"
            << "" << false;
    QTest::newRow("e-mail of 31 characters") << 1 << three << "new"
                                             << "pw"
                                             << "pw"
                                             << "a@b.c" + QString(26, 'x') << ""
                                             << "" << true;
    // Fifteen three-byte characters pass the character count but make 45 bytes, over the 31-byte
    // limit, which has its own message.
    QTest::newRow("name of 15 characters over 31 bytes")
            << 1 << three << QString(15, euro[0]) << "pw"
            << "pw"
            << ""
            << "The user name is too long"
            << "" << false;
    // An existing name is reported in the box while the password is still empty, so the name check
    // comes before the password checks.
    QTest::newRow("existing name before the password")
            << 1 << three << "viewer"
            << ""
            << ""
            << ""
            << "Failed to create a new user, the user has been in existence!"
            << "" << false;
    // An edit naming an account that is not in the list ends with no info line, no box and no
    // send.
    QTest::newRow("edit of an unknown account: nothing") << 3 << three << "ghost"
                                                         << "a"
                                                         << "a"
                                                         << ""
                                                         << ""
                                                         << "" << false;
    QTest::newRow("empty password") << 1 << three << "new"
                                    << ""
                                    << "x"
                                    << ""
                                    << "The Password cannot be empty"
                                    << "" << false;
    // An empty confirmation gives the same message as an empty password.
    QTest::newRow("empty confirmation") << 1 << three << "new"
                                        << "x"
                                        << ""
                                        << ""
                                        << "The Password cannot be empty"
                                        << "" << false;
    QTest::newRow("differ in the last character") << 1 << three << "new"
                                                  << "abcd1"
                                                  << "abcd2"
                                                  << ""
                                                  << "Two input password is not the same!"
                                                  << "" << false;
    // Sixteen three-byte characters pass the 16-character limit but make 48 bytes, so the byte
    // check refuses them.
    QTest::newRow("password over 31 bytes")
            << 1 << three << "new" << QString(16, euro[0]) << QString(16, euro[0]) << ""
            << "The password is too long"
            << "" << false;
    // This password is refused for admin in an edit; the next row shows that the name comparison
    // is case-sensitive, because "Admin" with the same password is accepted.
    QTest::newRow("admin with the reserved password")
            << 3 << three << "admin"
            << "280917"
            << "280917"
            << ""
            << "Reserve password, please choose another password"
            << "" << false;
    QTest::newRow("Admin with it: case counts") << 1 << three << "Admin"
                                                << "280917"
                                                << "280917"
                                                << ""
                                                << ""
                                                << "" << true;
    // An address ending with its dot or without "@" is refused, while "a@.c" passes, so the check
    // does not look at what lies between "@" and the dot.
    QTest::newRow("e-mail ending with its dot")
            << 1 << three << "new"
            << "pw"
            << "pw"
            << "a@b."
            << "Please enter a legitimate Email address, user@example.com"
            << "" << false;
    QTest::newRow("e-mail without @") << 1 << three << "new"
                                      << "pw"
                                      << "pw"
                                      << "ab.c"
                                      << "Please enter a legitimate Email address, user@example.com"
                                      << "" << false;
    QTest::newRow("e-mail dot right after @") << 1 << three << "new"
                                              << "pw"
                                              << "pw"
                                              << "a@.c"
                                              << ""
                                              << "" << true;
    // The e-mail is optional.
    QTest::newRow("empty e-mail") << 1 << three << "new"
                                  << "pw"
                                  << "pw"
                                  << ""
                                  << ""
                                  << "" << true;
}

void tst_NvrUsersPages::addEditChecks()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, list);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, email);
    QFETCH(QString, info);
    QFETCH(QString, box);
    QFETCH(bool, sent);
    QSysCnfUserSetting *page = usersWith(list.constData());
    QAddUserDlg *dlg = page->addUserDialog();
    // An empty record is given to the dialog, so only the typed fields and the mode decide the
    // outcome.
    NvrUserRecord empty;
    dlg->setUserInfo(&empty, &m_recorder);
    dlg->setMode(mode);
    dlg->form()->m_lineEditUserName->setText(name);
    dlg->form()->m_lineEditPassword->setText(password);
    dlg->form()->m_lineEditPswConfim->setText(confirmation);
    dlg->form()->m_lineEditEmail->setText(email);
    dlg->form()->m_btnOK->click();
    QCOMPARE(dlg->form()->m_lblTextInfo->text(), info);
    QCOMPARE(dlg->messageBox()->isVisible()
                     ? static_cast<QLabel *>(dlg->messageBox()->textLabel())->text()
                     : QString(),
             box);
    // Any accepted entry causes exactly one send: the set-user command with handle 7.
    QCOMPARE(m_sdk->calls().size(), sent ? 1 : 0);
    if (sent)
        QCOMPARE(m_sdk->calls().first(), QString("set 2530 h=7"));
}

void tst_NvrUsersPages::addTakenOnTheRecordersAnswer()
{
    QSysCnfUserSetting *page = usersWith(kThreeAccounts);
    page->form()->m_btnAddUser->click();
    QAddUserDlg *dlg = page->addUserDialog();
    QVERIFY(dlg->isVisible());
    // A new account starts on item 0 of the usable box; choosing item 1 sends Status="1".
    QCOMPARE(dlg->form()->m_cbxUsable->currentIndex(), 0);
    dlg->form()->m_lineEditUserName->setText("night\"&<");
    dlg->form()->m_lineEditPassword->setText("pa'ss");
    dlg->form()->m_lineEditPswConfim->setText("pa'ss");
    dlg->form()->m_cbxUsable->setCurrentIndex(1);
    dlg->form()->m_btnOK->click();
    // The quote, '&', '<' and apostrophe in the name and password are escaped, a new account goes
    // out with LoginStat 2 and an empty e-mail, and all rights are zero.
    QCOMPARE(
            m_sdk->texts().value(0),
            crlf("<UserConfig>\n<Account\nOperationType=\"1\"\nUsername=\"night&quot;&amp;&lt;\"\n"
                 "Password=\"pa&apos;ss\"\nStatus=\"1\"\nLoginStat=\"2\"\nEmail=\"\"\n"
                 "LocalAuthority=\"000000000\"\nRemoteAuthority=\"000000000\"\n/>\n</UserConfig>"));
    // Not in the list before the recorder says so; a refusal leaves it out
    // and keeps the dialog open with its entries.
    QCOMPARE(page->userList().size(), 3);
    // A refusal leaves the entered name in place, so pressing OK again sends the same entries.
    answer(kFailed2530);
    QCOMPARE(boxShown(), QString("Add User Fail"));
    QCOMPARE(page->userList().size(), 3);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->form()->m_lineEditUserName->text(), QString("night\"&<"));
    dlg->form()->m_btnOK->click();
    answer(CMD_NVR_SET_USER_CONFIG);
    // After the success answer the new account appears as row 4; its status cell is empty because
    // it was added with LoginStat 2.
    QCOMPARE(rowsOf(page->form()->m_TableWidget).last(), QString("4|night\"&<||Enable"));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->form()->m_lineEditUserName->text(), QString());
    // A send the library refuses is reported at once.
    m_sdk->setResult(-1);
    // With the library returning -1 the failure box appears without waiting for any answer, and
    // the list stays at four.
    page->form()->m_btnAddUser->click();
    dlg->form()->m_lineEditUserName->setText("other");
    dlg->form()->m_lineEditPassword->setText("pw");
    dlg->form()->m_lineEditPswConfim->setText("pw");
    dlg->form()->m_btnOK->click();
    QCOMPARE(boxShown(), QString("Add User Fail"));
    QCOMPARE(page->userList().size(), 4);
}

void tst_NvrUsersPages::editKeepsRightsAndPassword()
{
    QSysCnfUserSetting *page = usersWith(kThreeAccounts);
    select(page, 1);
    page->form()->m_btnEditUser->click();
    QAddUserDlg *dlg = page->addUserDialog();
    // The recorder's password is not put on screen.
    QCOMPARE(dlg->form()->m_lineEditPassword->text(), QString());
    // In an edit the name is shown but cannot be changed, while the usable box can.
    QCOMPARE(dlg->form()->m_lineEditUserName->text(), QString("operator"));
    QVERIFY(!dlg->form()->m_lineEditUserName->isEnabled());
    QVERIFY(dlg->form()->m_cbxUsable->isEnabled());
    dlg->form()->m_lineEditEmail->setText("night@example.com");
    // With the password fields left empty, the stored password "oper2024" and both rights strings
    // go out unchanged; only the e-mail is new.
    dlg->form()->m_btnOK->click();
    QCOMPARE(
            m_sdk->texts().value(0),
            crlf("<UserConfig>\n<Account\nOperationType=\"3\"\nUsername=\"operator\"\nPassword=\"oper2024\"\n"
                 "Status=\"1\"\nLoginStat=\"2\"\nEmail=\"night@example.com\"\nLocalAuthority=\"111000000\"\n"
                 "RemoteAuthority=\"1000000001\"\n/>\n</UserConfig>"));
    // The list keeps the old e-mail until the recorder's answer arrives.
    QCOMPARE(page->userList()[1].email, QByteArray("op@example.com"));
    answer(CMD_NVR_SET_USER_CONFIG);
    QCOMPARE(page->userList()[1].email, QByteArray("night@example.com"));
    QCOMPARE(page->userList()[1].remoteAuthority, QByteArray("1000000001"));
    QVERIFY(!dlg->isVisible());

    // The account the client is logged in with cannot switch itself off; a
    // new password typed twice replaces the old one.
    select(page, 0);
    page->form()->m_btnEditUser->click();
    QVERIFY(!dlg->form()->m_cbxUsable->isEnabled());
    dlg->form()->m_lineEditPassword->setText("fresh123");
    dlg->form()->m_lineEditPswConfim->setText("fresh123");
    dlg->form()->m_btnOK->click();
    // admin goes out with LoginStat 1, as it was received.
    QVERIFY(m_sdk->texts().value(1).contains(
            "Password=\"fresh123\"\r\nStatus=\"1\"\r\nLoginStat=\"1\""));
    answer(kFailed2530);
    QCOMPARE(boxShown(), QString("Edit User Fail"));
    // After a refusal the stored password stays the old one.
    QCOMPARE(page->userList()[0].password, QByteArray("adminpw1"));
}

void tst_NvrUsersPages::editKeepsAnUnknownStatus()
{
    // Status 7 is neither 0 nor 1, the two values the usable box's items send.
    QSysCnfUserSetting *page = usersWith("<U><A Username=\"admin\" Status=\"1\"/>"
                                         "<A Username=\"odd\" Password=\"o1\" Status=\"7\"/></U>");
    select(page, 1);
    page->form()->m_btnEditUser->click();
    QAddUserDlg *dlg = page->addUserDialog();
    // Neither item is the recorder's status: none is shown, and an OK that
    // leaves it so sends it back as it came.
    QCOMPARE(dlg->form()->m_cbxUsable->currentIndex(), -1);
    // An OK with no item chosen sends the received "7" back.
    dlg->form()->m_btnOK->click();
    QVERIFY2(m_sdk->texts().value(0).contains("\r\nStatus=\"7\"\r\n"), m_sdk->texts().value(0));
    // The refusal keeps the dialog open for the second attempt below.
    answer(kFailed2530);
    // The operator's choice goes out.
    dlg->form()->m_cbxUsable->setCurrentIndex(0);
    dlg->form()->m_btnOK->click();
    QVERIFY2(m_sdk->texts().value(1).contains("\r\nStatus=\"0\"\r\n"), m_sdk->texts().value(1));
}

void tst_NvrUsersPages::deleteTakenOnTheRecordersAnswer()
{
    QSysCnfUserSetting *page = usersWith(kThreeAccounts);
    select(page, 2);
    page->form()->m_btnDeleteUser->click();
    // A delete request carries only the operation type and the name.
    QCOMPARE(m_sdk->texts().value(0),
             crlf("<UserConfig>\n<Account\nOperationType=\"2\"\nUsername=\"viewer\"\n/>\n"
                  "</UserConfig>"));
    QCOMPARE(page->userList().size(), 3);
    // The account stays in the list until the recorder confirms.
    answer(kFailed2530);
    QCOMPARE(boxShown(), QString("Delete User Fail"));
    QCOMPARE(page->userList().size(), 3);
    page->form()->m_btnDeleteUser->click();
    answer(CMD_NVR_SET_USER_CONFIG);
    // After the success answer viewer's row is gone and the remaining rows keep numbers 1 and 2.
    QCOMPARE(rowsOf(page->form()->m_TableWidget),
             (QStringList{"1|admin|Local|Enable", "2|operator||Enable"}));
    // Without a log-in nothing is sent.
    m_recorder.loginHandle = 0;
    // loginHandle 0 marks the recorder as logged out.
    m_sdk->clear();
    select(page, 1);
    page->form()->m_btnDeleteUser->click();
    QCOMPARE(boxShown(), QString("Please Login Device First!"));
    QVERIFY(m_sdk->calls().isEmpty());
}

void tst_NvrUsersPages::passwordsLiveOnlyWithTheRecorder()
{
    QSysCnfUserSetting *page = usersWith(kThreeAccounts);
    select(page, 1);
    // The authority button is hidden, so the slot is called directly.
    page->onSetAuthorityBtnClicked();
    QVERIFY(page->authorityDialog()->isVisible());
    // Another recorder: nothing of the first one's accounts is left.
    openFor(*m_dialog, &m_other);
    QVERIFY(page->userList().isEmpty());
    QCOMPARE(page->form()->m_TableWidget->rowCount(), 0);
    QVERIFY(!page->authorityDialog()->isVisible());
    // The dialog closing drops them too.
    m_dialog->dispatchResponse(kThreeAccounts, CMD_NVR_USER_CONFIG, 9);
    // Handle 9 now belongs to the open recorder, so this reply fills the page.
    QCOMPARE(page->userList().size(), 3);
    m_dialog->hide();
    QVERIFY(page->userList().isEmpty());
    // A reply of the first recorder never fills the second one's page.
    openFor(*m_dialog, &m_other);
    // A reply with the first recorder's handle is ignored while the other one is open.
    m_dialog->dispatchResponse(kThreeAccounts, CMD_NVR_USER_CONFIG, kHandle);
    QVERIFY(page->userList().isEmpty());
}

void tst_NvrUsersPages::rightsStrings_data()
{
    // The local string covers 9 boxes and the remote one 10; a box is checked where its character
    // is '1'.
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<QByteArray>("remote");
    QTest::addColumn<int>("checked"); // boxes checked after loading
    QTest::addColumn<QByteArray>("sentLocal");
    QTest::addColumn<QByteArray>("sentRemote");
    // "101" checks 2 boxes and is sent padded with zeros to 9 characters; an empty remote string
    // goes out as ten zeros.
    QTest::newRow("\"101\"") << QByteArray("101") << QByteArray("") << 2 << QByteArray("101000000")
                             << QByteArray("0000000000");
    // Nine remote characters check 9 boxes; the tenth box stays unchecked and is sent as '0'.
    QTest::newRow("remote of nine characters")
            << QByteArray("") << QByteArray("111111111") << 9 << QByteArray("000000000")
            << QByteArray("1111111110");
    // Twelve local characters load only 9 boxes, so 9 + 10 = 19 are checked and the local string
    // goes out cut to 9.
    QTest::newRow("local of twelve characters")
            << QByteArray("111111111111") << QByteArray("1111111111") << 19
            << QByteArray("111111111") << QByteArray("1111111111");
    // Any character other than '1' leaves its box unchecked: "1x1 2" checks positions 0 and 2 and
    // "Y1" position 1, 3 in all.
    QTest::newRow("other characters unchecked")
            << QByteArray("1x1 2") << QByteArray("Y1") << 3 << QByteArray("101000000")
            << QByteArray("0100000000");
}

void tst_NvrUsersPages::rightsStrings()
{
    QFETCH(QByteArray, local);
    QFETCH(QByteArray, remote);
    QFETCH(int, checked);
    QFETCH(QByteArray, sentLocal);
    QFETCH(QByteArray, sentRemote);
    QSysCnfUserSetting *page = usersWith(
            "<U><A Username=\"admin\" Password=\"a1\" Status=\"1\"/>"
            "<A Username=\"guest\" Password=\"g&amp;1\" Status=\"1\" LoginStat=\"2\"/></U>");
    // The dialog gets a changed copy, so the list keeps guest's old rights until the recorder's
    // answer.
    NvrUserRecord guest = page->userList()[1];
    guest.localAuthority = local;
    guest.remoteAuthority = remote;
    QAuthorityUserDlg *dlg = page->authorityDialog();
    dlg->setUser(&guest);
    dlg->loadRights();
    int on = 0;
    for (QCheckBox *box : dlg->rightBoxes())
        on += box->isChecked() ? 1 : 0;
    QCOMPARE(on, checked);
    dlg->show();
    dlg->form()->m_btnOK->click();
    QCOMPARE(
            m_sdk->texts().value(0),
            crlf("<UserConfig>\n<Account\nOperationType=\"3\"\nUsername=\"guest\"\nPassword=\"g&amp;1\"\n"
                 "Status=\"1\"\nLoginStat=\"2\"\nEmail=\"\"\nLocalAuthority=\""
                 + sentLocal
                 + "\"\n"
                   "RemoteAuthority=\""
                 + sentRemote + "\"\n/>\n</UserConfig>"));
    answer(CMD_NVR_SET_USER_CONFIG);
    QCOMPARE(page->userList()[1].localAuthority, sentLocal);
    QCOMPARE(page->userList()[1].remoteAuthority, sentRemote);
    QVERIFY(!dlg->isVisible());
}

void tst_NvrUsersPages::rightsRefused()
{
    QSysCnfUserSetting *page = usersWith(kThreeAccounts);
    select(page, 2);
    page->onSetAuthorityBtnClicked();
    QAuthorityUserDlg *dlg = page->authorityDialog();
    QVERIFY(dlg->isVisible());
    // Box 0 is the first local right; a refusal discards this change.
    dlg->rightBoxes()[0]->setChecked(true);
    dlg->form()->m_btnOK->click();
    answer(kFailed2530);
    QCOMPARE(boxShown(), QString("Authority change failure!"));
    QVERIFY(dlg->isVisible());
    // A refused change leaves the stored rights as they were.
    QCOMPARE(page->userList()[2].localAuthority, QByteArray("001100000"));
    // Close: nothing sent, the next opening shows the stored rights.
    m_sdk->clear();
    dlg->form()->m_btnClose->click();
    QVERIFY(m_sdk->calls().isEmpty());
    page->onSetAuthorityBtnClicked();
    // Reopening loads the stored rights, so the box checked before the refusal is unchecked again.
    QCOMPARE(dlg->localRights(), QByteArray("001100000"));
}

// --- Network page ----------------------------------------------------------

void tst_NvrUsersPages::lanReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("dhcp");
    QTest::addColumn<bool>("addressEnabled");
    QTest::addColumn<QString>("state");
    const QByteArray base = "<LANConfig IPAddress=\"127.0.0.21\" Netmask=\"255.255.255.0\" ";
    // DHCP 1 selects index 1 and disables the address field; Login 1 shows "Online".
    QTest::newRow("DHCP on") << base + "DHCP=\"1\" Login=\"1\"/>" << 1 << false << "Online";
    QTest::newRow("DHCP off") << base + "DHCP=\"0\" Login=\"0\"/>" << 0 << true << "Offline";
    // An empty DHCP counts as 0, and a Login that is not a number gives "Offline" like 0.
    QTest::newRow("DHCP empty, Login not a number")
            << base + "DHCP=\"\" Login=\"x\"/>" << 0 << true << "Offline";
    // Without DHCP and with Login 2 both values stay as the first reply set them.
    QTest::newRow("no DHCP, Login 2 leaves the state")
            << base + "Login=\"2\"/>" << 1 << false << "Online";
}

void tst_NvrUsersPages::lanReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, dhcp);
    QFETCH(bool, addressEnabled);
    QFETCH(QString, state);
    auto *page = openOn<QSysCnfEthernetSetting>(8);
    // Saving stays disabled until a LAN reply has arrived.
    QVERIFY(!page->form()->m_btnSave->isEnabled());
    m_dialog->dispatchResponse("<LANConfig DHCP=\"1\" Login=\"1\"/>", CMD_NVR_LAN_CONFIG, kHandle);
    m_dialog->dispatchResponse(reply.constData(), CMD_NVR_LAN_CONFIG, kHandle);
    QCOMPARE(page->form()->m_cbxAutoGetIP->currentIndex(), dhcp);
    QCOMPARE(page->form()->m_lineEditIPAddress->isEnabled(), addressEnabled);
    QCOMPARE(page->form()->m_lineEditCloudState->text(), state);
    QVERIFY(page->form()->m_btnSave->isEnabled());
    QVERIFY(page->form()->m_btnCloudPwSet->isHidden());
}

void tst_NvrUsersPages::lanChecks_data()
{
    QTest::addColumn<int>("dhcp");
    QTest::addColumn<QStringList>("fields"); // address, mask, gateway, DNS 1, DNS 2
    QTest::addColumn<QString>("message");    // empty: sent
    const QString illegal = "Input is not legal";
    // The checks run in this order: empty fields, address equal to gateway, format, mask, DNS,
    // then subnet and host part.
    QTest::newRow("address empty")
            << 0 << QStringList{"", "", "", "", ""} << "The IP address can not be empty";
    QTest::newRow("mask empty") << 0 << QStringList{"10.0.0.5", "", "", "", ""}
                                << "The Subnet mask can not be empty";
    QTest::newRow("gateway empty") << 0 << QStringList{"10.0.0.5", "255.0.0.0", "", "", ""}
                                   << "The Gateway can not be empty";
    // "1.2.3" is malformed, yet the sameness message wins because the address and the gateway are
    // compared as text before any format check.
    QTest::newRow("address equals gateway, before the format")
            << 0 << QStringList{"1.2.3", "255.0.0.0", "1.2.3", "", ""}
            << "The IP address is the same as the gateway";
    QTest::newRow("part above 255")
            << 0 << QStringList{"192.168.1.256", "255.255.255.0", "192.168.1.1", "", ""} << illegal;
    QTest::newRow("three parts") << 0 << QStringList{"1.2.3", "255.0.0.0", "1.2.3.1", "", ""}
                                 << illegal;
    // A part with a leading zero is refused outright.
    QTest::newRow("leading zero (octal elsewhere)")
            << 0
            << QStringList{"192.168.1.010", "255.255.255.0", "192.168.1.1", "8.8.8.8", "8.8.4.4"}
            << illegal;
    QTest::newRow("mask not contiguous")
            << 0 << QStringList{"192.168.1.10", "255.0.255.0", "192.168.1.1", "8.8.8.8", "8.8.4.4"}
            << illegal;
    // The primary DNS is required only with DHCP off (index 0).
    QTest::newRow("DNS 1 empty with DHCP off")
            << 0 << QStringList{"192.168.1.10", "255.255.255.0", "192.168.1.1", "", "8.8.4.4"}
            << "The Primary DNS can not be empty";
    QTest::newRow("DNS 2 malformed")
            << 0 << QStringList{"192.168.1.10", "255.255.255.0", "192.168.1.1", "8.8.8.8", "8.8.4"}
            << illegal;
    QTest::newRow("subnet mismatch")
            << 1 << QStringList{"192.168.2.10", "255.255.255.0", "192.168.1.1", "", ""}
            << "IP and Subnet mask is inconsistent,now use old settings!";
    // A host part of all zeros (.0) or all ones (.255) under this mask is refused.
    QTest::newRow("host part 0")
            << 1 << QStringList{"192.168.1.0", "255.255.255.0", "192.168.1.1", "", ""}
            << "IP address is invalid";
    QTest::newRow("broadcast")
            << 1 << QStringList{"192.168.1.255", "255.255.255.0", "192.168.1.1", "", ""}
            << "IP address is invalid";
    QTest::newRow("DHCP on, DNS empty: sent")
            << 1 << QStringList{"127.0.0.30", "255.0.0.0", "127.0.0.1", "", ""} << "";
    QTest::newRow("DHCP off, all set: sent")
            << 0 << QStringList{"127.0.0.30", "255.0.0.0", "127.0.0.1", "127.0.0.1", "127.0.0.2"}
            << "";
}

void tst_NvrUsersPages::lanChecks()
{
    QFETCH(int, dhcp);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    auto *page = openOn<QSysCnfEthernetSetting>(8);
    // A first reply enables saving, which stays off until a reply arrives.
    m_dialog->dispatchResponse("<LANConfig DHCP=\"0\" Login=\"1\"/>", CMD_NVR_LAN_CONFIG, kHandle);
    auto *f = page->form();
    f->m_cbxAutoGetIP->setCurrentIndex(dhcp);
    const QList<QLineEdit *> edits = {f->m_lineEditIPAddress,
                                      f->m_lineEditSubnetMask,
                                      f->m_lineEditGateway,
                                      f->m_lineEditFirstDNS,
                                      f->m_lineEditSecondDNS};
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(fields[i]);
    f->m_btnSave->click();
    QCOMPARE(f->m_lblTextInfo->text(), message);
    // A message stops the send; with none, exactly one request goes out.
    QCOMPARE(m_sdk->calls().size(), message.isEmpty() ? 1 : 0);
}

void tst_NvrUsersPages::lanSetText()
{
    auto *page = openOn<QSysCnfEthernetSetting>(8);
    // Saving waits for this recorder's reply.
    page->form()->m_btnSave->click();
    // Before any LAN reply, pressing save sends nothing.
    QVERIFY(m_sdk->calls().isEmpty());
    // The entity in MacAddress is resolved on reading and escaped again in the request; every
    // received attribute, CloundID among them, goes back in the order received.
    m_dialog->dispatchResponse(
            "<LANConfig DHCP=\"1\" IPAddress=\"127.0.0.21\" Netmask=\"255.0.0.0\" "
            "Gateway=\"127.0.0.1\" MacAddress=\"00:1A:&amp;\" DNS1=\"\" DNS2=\"\" Login=\"1\" "
            "CloundID=\"C2\"/>",
            CMD_NVR_LAN_CONFIG,
            kHandle);
    // "old" shows that a failure leaves the info line alone while a success clears it.
    page->form()->m_lblTextInfo->setText("old");
    page->form()->m_btnSave->click();
    // The received Login goes back, not the shown "Online"; a bare LF
    // before "/>".
    QCOMPARE(
            m_sdk->texts().value(0),
            QByteArray(
                    "<LANConfig\r\nDHCP=\"1\"\r\nIPAddress=\"127.0.0.21\"\r\nNetmask=\"255.0.0.0\"\r\n"
                    "Gateway=\"127.0.0.1\"\r\nMacAddress=\"00:1A:&amp;\"\r\nDNS1=\"\"\r\nDNS2=\"\"\r\n"
                    "Login=\"1\"\r\nCloundID=\"C2\"\n/>"));
    // The set-LAN command with bit 31 set is the refusal.
    answer(int(0x80000000u | unsigned(CMD_NVR_SET_LAN_CONFIG)));
    QCOMPARE(boxShown(), QString("Config Fail"));
    QCOMPARE(page->form()->m_lblTextInfo->text(), QString("old"));
    page->form()->m_btnSave->click();
    answer(CMD_NVR_SET_LAN_CONFIG);
    QCOMPARE(boxShown(), QString("Config Success"));
    QCOMPARE(page->form()->m_lblTextInfo->text(), QString());
}

// --- Cloud password dialog -------------------------------------------------

void tst_NvrUsersPages::cloudPasswordRule_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message"); // empty: acceptable
    // A password must hold both digits and ASCII letters and nothing else: a blank, an underscore
    // and a non-ASCII letter are all refused.
    const QString kinds = "Must contain numbers, letters(can not use special symbols)";
    // Either field empty gives "Please enter your password" before any other check.
    QTest::newRow("both empty") << ""
                                << ""
                                << "Please enter your password";
    QTest::newRow("confirmation empty") << "abcd1234"
                                        << ""
                                        << "Please enter your password";
    QTest::newRow("seven characters") << "abc1234"
                                      << "abc1234"
                                      << "The length is 8-16 characters";
    // abcdefgh plus 123456789 makes 17 characters, one over the limit.
    QTest::newRow("seventeen characters") << "abcdefgh123456789"
                                          << "abcdefgh123456789"
                                          << "The length is 8-16 characters";
    QTest::newRow("letters only") << "abcdefgh"
                                  << "abcdefgh" << kinds;
    QTest::newRow("sixteen digits") << "1234567890123456"
                                    << "1234567890123456" << kinds;
    QTest::newRow("blank") << "abcd 1234"
                           << "abcd 1234" << kinds;
    QTest::newRow("underscore") << "abcd_1234"
                                << "abcd_1234" << kinds;
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("abcd1234\xc3\xa9")
                                      << QString::fromUtf8("abcd1234\xc3\xa9") << kinds;
    // The confirmation is checked for its kinds of characters before the two entries are compared,
    // so this pair gets the kinds message and not the mismatch one.
    QTest::newRow("confirmation without digits") << "abcd1234"
                                                 << "abcdefgh" << kinds;
    QTest::newRow("differ") << "abcd1234"
                            << "abcd1235"
                            << "The secret of the two inputs is inconsistent";
    // Sixteen characters starting with a digit is accepted.
    QTest::newRow("digit first, sixteen") << "1bcdefgh12345678"
                                          << "1bcdefgh12345678"
                                          << "";
}

void tst_NvrUsersPages::cloudPasswordRule()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QEthernetCloudPwSet *dlg = m_dialog->page<QSysCnfEthernetSetting>()->cloudPasswordDialog();
    dlg->setTip("before");
    // checkPassword returns 0 when the password is accepted and -1 otherwise; an accepted password
    // leaves the earlier tip in place.
    QCOMPARE(dlg->checkPassword(password, confirmation), message.isEmpty() ? 0 : -1);
    QCOMPARE(dlg->form()->m_labelTip->text(), message.isEmpty() ? QString("before") : message);
}

void tst_NvrUsersPages::cloudReplyAndSetText()
{
    auto *page = m_dialog->page<QSysCnfEthernetSetting>();
    QEthernetCloudPwSet *dlg = page->cloudPasswordDialog();
    // The 19-character password appears in the field cut to its first 16 characters, while the
    // dialog keeps all 19.
    m_dialog->dispatchResponse(
            "<CloudConfig Passwd=\"Cloud20241234567890\"/>", CMD_NVR_CLOUD_CONFIG, kHandle);
    QCOMPARE(dlg->form()->m_lineEditPassword->text(), QString("Cloud20241234567"));
    QCOMPARE(m_dialog->cloudPassword(), QString("Cloud20241234567890"));
    QCOMPARE(dlg->form()->m_lineEditPassword->echoMode(), QLineEdit::Password);
    dlg->form()->m_lineEditPassword->setText("Night2024");
    dlg->form()->m_lineEditPasswordComfirm->setText("Night2024");
    dlg->show();
    dlg->form()->m_btnOK->click();
    // A one-attribute request with the default "\r\n" before "/>".
    QCOMPARE(m_sdk->texts().value(0), QByteArray("<CloudConfig\r\nPasswd=\"Night2024\"\r\n/>"));
    answer(CMD_NVR_SET_CLOUD_CONFIG);
    QCOMPARE(boxShown(), QString("Config Success"));
    QVERIFY(!dlg->isVisible());
    // An empty Passwd empties the fields and the stored password; a reply
    // without it changes nothing.
    m_dialog->dispatchResponse("<CloudConfig Passwd=\"\"/>", CMD_NVR_CLOUD_CONFIG, kHandle);
    QCOMPARE(m_dialog->cloudPassword(), QString());
    QCOMPARE(dlg->form()->m_lineEditPasswordComfirm->text(), QString());
    m_dialog->dispatchResponse("<CloudConfig Passwd=\"Keep1234\"/>", CMD_NVR_CLOUD_CONFIG, kHandle);
    m_dialog->dispatchResponse("<CloudConfig Other=\"1\"/>", CMD_NVR_CLOUD_CONFIG, kHandle);
    QCOMPARE(m_dialog->cloudPassword(), QString("Keep1234"));
    // Another recorder: gone.
    openFor(*m_dialog, &m_other);
    // Opening another recorder clears the stored password.
    QCOMPARE(m_dialog->cloudPassword(), QString());
    QCOMPARE(dlg->form()->m_lineEditPassword->text(), QString());
}

// --- Information page ------------------------------------------------------

void tst_NvrUsersPages::informationReplies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("reply");
    // Attributes missing from the reply leave their fields empty.
    QTest::addColumn<QStringList>("fields"); // model, cloud id, serial, software, hardware
    QTest::newRow("3000 whole")
            << CMD_NVR_SYSTEM_INFO
            << QByteArray("<SystemInfo ProductModel=\"NVR-16\" CloudID=\"C77\" SerialNumber=\"S1\" "
                          "SoftwareVersion=\"V2\" HardwareVersion=\"H1\"/>")
            << QStringList{"NVR-16", "C77", "S1", "V2", "H1"};
    QTest::newRow("3000 serial only")
            << CMD_NVR_SYSTEM_INFO << QByteArray("<SystemInfo SerialNumber=\"S9\"/>")
            << QStringList{"", "", "S9", "", ""};
    // A 3000 reply ignores DeviceIdentify.
    QTest::newRow("3000 DeviceIdentify not read")
            << CMD_NVR_SYSTEM_INFO
            << QByteArray("<SystemInfo SoftwareVersion=\"V2\" DeviceIdentify=\"D\"/>")
            << QStringList{"", "", "", "V2", ""};
    // Bytes before the first '<' are skipped. CloudID fills the cloud-id field, and
    // DeviceIdentify, coming after SoftwareVersion, replaces it in the software field.
    QTest::newRow("3030 leading bytes, DeviceIdentify after the version")
            << CMD_NVR_DEVICE_INFO
            << QByteArray(
                       "\x01\x02xx<RESPONSE_PARAM CloudID=\"C2000001\" SoftwareVersion=\"V2\" DeviceIdentify=\"D7\"/>")
            << QStringList{"", "C2000001", "", "D7", ""};
    // With DeviceIdentify first, the later SoftwareVersion wins the software field.
    QTest::newRow("3030 DeviceIdentify first")
            << CMD_NVR_DEVICE_INFO
            << QByteArray(
                       "<RESPONSE_PARAM CloudID=\"C2000001\" DeviceIdentify=\"D7\" SoftwareVersion=\"V2\"/>")
            << QStringList{"", "C2000001", "", "V2", ""};
    // A 3030 reply whose element is not RESPONSE_PARAM fills nothing.
    QTest::newRow("3030 without RESPONSE_PARAM")
            << CMD_NVR_DEVICE_INFO
            << QByteArray("<SystemInfo CloudID=\"C2000001\" SerialNumber=\"X\"/>")
            << QStringList{"", "", "", "", ""};
    QTest::newRow("3000 texts of 500 KB cut")
            << CMD_NVR_SYSTEM_INFO
            << QByteArray("<SystemInfo ProductModel=\"" + QByteArray(500 * 1000, 'm')
                          + "\" SoftwareVersion=\"V2\"/>")
            << QStringList{QString(kDeviceTextChars, 'm'), "", "", "V2", ""};
}

void tst_NvrUsersPages::informationReplies()
{
    QFETCH(int, type);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, fields);
    std::strncpy(m_recorder.address, "C2000001", sizeof m_recorder.address - 1);
    auto *page = openOn<QSysCnfSystemInfo>(12);
    m_dialog->dispatchResponse(reply.constData(), type, type == CMD_NVR_DEVICE_INFO ? 0 : kHandle);
    auto *f = page->form();
    QCOMPARE((QStringList{f->m_lineEditProductModel->text(),
                          f->m_lineEditCloudIDNum->text(),
                          f->m_lineEditProductSerialNum->text(),
                          f->m_lineEditSoftVersion->text(),
                          f->m_lineEditHardVersion->text()}),
             fields);
    // The more-data field shows the same fixed text for every reply and cannot be edited.
    QCOMPARE(f->m_lineEditMoreData->text(), QString("www.korvane.com"));
    QVERIFY(!f->m_lineEditMoreData->isEnabled());
}

void tst_NvrUsersPages::scramblerLengthAndRoundTrip()
{
    // The texts range from one byte to kMaxCloudLoginText, including non-ASCII and control bytes.
    const QList<QByteArray> texts = {"admin:Cloud123@abc",
                                     "a",
                                     QByteArray(254, 'x'),
                                     "admin:\xc3\xa9\x01\xff@C",
                                     QByteArray(kMaxCloudLoginText, 'z')};
    for (const QByteArray &text : texts) {
        const QByteArray code = encodeCloudLogin(text);
        // The code has six symbols plus two for each byte of the text, so 18 bytes give 42.
        QCOMPARE(code.size(), 6 + 2 * text.size());
        QByteArray back;
        QVERIFY(decodeCloudLogin(code, &back));
        QCOMPARE(back, text);
        // One changed symbol is caught.
        QByteArray broken = code;
        // Changing the last symbol either makes decoding fail or gives a different text.
        broken[broken.size() - 1] = broken.back() == 'a' ? 'b' : 'a';
        QVERIFY(!decodeCloudLogin(broken, &back) || back != text);
    }
    // The page's form: "user:password@id" into a terminated area.
    char out[1024];
    // The 'x' fill shows that the terminator at out[42] is written by scrambleAccount.
    std::memset(out, 'x', sizeof out);
    // "admin:Cloud123@abc" is 18 bytes, so the code is 6 + 2 × 18 = 42 symbols long.
    const int length = QSysCnfSystemInfo::scrambleAccount("abc", "admin", "Cloud123", out);
    QCOMPARE(length, 42);
    QCOMPARE(out[42], '\0');
    QByteArray account;
    QVERIFY(decodeCloudLogin(QByteArray(out, length), &account));
    QCOMPARE(account, QByteArray("admin:Cloud123@abc"));
    // Equal bytes at other positions give other symbols.
    const QByteArray same = encodeCloudLogin("aaaa");
    // Symbols 6–7 and 8–9 are the codes of the first two 'a' bytes, and they differ.
    QVERIFY(same.mid(6, 2) != same.mid(8, 2));
    // One byte over kMaxCloudLoginText gives an empty code.
    QCOMPARE(encodeCloudLogin(QByteArray(kMaxCloudLoginText + 1, 'z')), QByteArray());
}

void tst_NvrUsersPages::pairingCodeFromBothReplies_data()
{
    QTest::addColumn<QStringList>("sequence"); // "info", "cloud", "cloud-empty", "other", "hide"
    QTest::addColumn<bool>("shown");
    // The code is offered only once both replies have arrived for the open recorder with a
    // non-empty password, in either order.
    QTest::newRow("information, then password") << QStringList{"info", "cloud"} << true;
    QTest::newRow("password, then information") << QStringList{"cloud", "info"} << true;
    QTest::newRow("no password reply") << QStringList{"info"} << false;
    QTest::newRow("empty password") << QStringList{"cloud-empty", "info"} << false;
    // Switching to another recorder or closing and reopening the dialog drops the password, so an
    // information reply alone afterwards offers nothing.
    QTest::newRow("another recorder without its own password")
            << QStringList{"cloud", "info", "other", "info"} << false;
    QTest::newRow("dialog closed and opened")
            << QStringList{"cloud", "info", "hide", "info"} << false;
}

void tst_NvrUsersPages::pairingCodeFromBothReplies()
{
    QFETCH(QStringList, sequence);
    QFETCH(bool, shown);
    auto *page = openOn<QSysCnfSystemInfo>(12);
    // After "other" the replies use handle 9, the handle of the newly opened recorder.
    int handle = kHandle;
    for (const QString &step : sequence) {
        if (step == "info")
            m_dialog->dispatchResponse(
                    "<SystemInfo CloudID=\"C77\"/>", CMD_NVR_SYSTEM_INFO, handle);
        else if (step == "cloud")
            m_dialog->dispatchResponse(
                    "<CloudConfig Passwd=\"Cloud1234\"/>", CMD_NVR_CLOUD_CONFIG, handle);
        else if (step == "cloud-empty")
            m_dialog->dispatchResponse("<CloudConfig Passwd=\"\"/>", CMD_NVR_CLOUD_CONFIG, handle);
        else if (step == "other") {
            openFor(*m_dialog, &m_other);
            handle = 9;
        } else if (step == "hide") {
            m_dialog->hide();
            openFor(*m_dialog, &m_recorder);
        }
    }
    // A code holds the recorder's cloud log-in: only offered, not drawn.
    QCOMPARE(page->showCodeButton()->isVisible(), shown);
    // Both the code label and its tip stay hidden until the code is drawn.
    QVERIFY(!page->form()->label->isVisible());
    QVERIFY(!page->form()->m_labelQRcodeTip->isVisible());
    if (shown) {
        QString question;
        // Captures the text of the next modal question so that its wording can be compared.
        answerNextModal(false, &question);
        QTest::mouseClick(page->showCodeButton(), Qt::LeftButton);
        QCOMPARE(question,
                 QString("The pairing code holds the recorder's cloud log-in: anyone who scans it "
                         "can reach the recorder. Show it?"));
        QVERIFY(!page->form()->label->isVisible());
        QVERIFY(drawPairingCode(page));
        QVERIFY(page->form()->m_labelQRcodeTip->isVisible());
        QVERIFY(!page->showCodeButton()->isVisible());
        // The drawn code is 120 × 120 pixels.
        QCOMPARE(page->form()->label->pixmap(Qt::ReturnByValue).size(), QSize(120, 120));
        const QByteArray link = page->pairingLink();
        QVERIFY(link.startsWith(
                "https://apps.example.test/client/appget.php?pkgname=com.korvane.mobile"
                "&g_f=100200&q.php?s="));
        QByteArray account;
        // The scrambled account follows "?s="; the + 3 skips those three characters.
        QVERIFY(decodeCloudLogin(link.mid(link.indexOf("?s=") + 3), &account));
        // The account name is "admin" when no CloudUser setting is given.
        QCOMPARE(account, QByteArray("admin:Cloud1234@C77"));
    } else {
        QVERIFY(page->pairingLink().isEmpty());
    }
}

void tst_NvrUsersPages::pairingCodeDecodesToTheLink()
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    // The test fails with this message when zbarimg cannot be found on the path.
    QVERIFY2(!zbarimg.isEmpty(), "zbarimg (package zbar-tools) is needed to read the code back");
    // The CloudUser setting replaces the account name; it is removed before the code is drawn, and
    // the result still holds "owner", so the account is taken when the replies arrive.
    AppSettings::setValue("NvrConfig/CloudUser", "owner");
    auto *page = openOn<QSysCnfSystemInfo>(12);
    m_dialog->dispatchResponse(
            "<CloudConfig Passwd=\"Night2024x\"/>", CMD_NVR_CLOUD_CONFIG, kHandle);
    m_dialog->dispatchResponse("<SystemInfo CloudID=\"C2000001\"/>", CMD_NVR_SYSTEM_INFO, kHandle);
    AppSettings::remove("NvrConfig/CloudUser");
    QVERIFY(drawPairingCode(page));
    // The code reaches the label's edges; a reader wants a white margin.
    const QImage code = page->form()->label->pixmap(Qt::ReturnByValue).toImage();
    // The code goes in the middle of a white image three times its size, which leaves a margin as
    // wide as the code on each side; the save then scales this up three times more.
    QImage framed(code.width() * 3, code.height() * 3, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(QRect(code.width(), code.height(), code.width(), code.height()),
                                code);
    QTemporaryDir dir;
    const QString file = dir.filePath("code.png");
    QVERIFY(framed.scaled(framed.size() * 3).save(file));
    QProcess zbar;
    // --raw prints only the decoded data, and -q leaves out the summary lines.
    zbar.start(zbarimg, {"--raw", "-q", file});
    QVERIFY(zbar.waitForFinished(20000));
    const QByteArray read = zbar.readAllStandardOutput().trimmed();
    // The decoded text must equal the page's link byte for byte.
    QCOMPARE(read, page->pairingLink());
    QByteArray account;
    QVERIFY(decodeCloudLogin(read.mid(read.indexOf("?s=") + 3), &account));
    QCOMPARE(account, QByteArray("owner:Night2024x@C2000001"));
    // Without the host setting there is no link and no code.
    AppSettings::remove("NvrConfig/AppLinkHost");
    // A new information reply without the host setting hides both the code and the button that
    // offers it.
    m_dialog->dispatchResponse("<SystemInfo CloudID=\"C2000001\"/>", CMD_NVR_SYSTEM_INFO, kHandle);
    QVERIFY(!page->form()->label->isVisible());
    QVERIFY(!page->showCodeButton()->isVisible());
}

QTEST_MAIN(tst_NvrUsersPages)
#include "tst_NvrUsersPages.moc"
