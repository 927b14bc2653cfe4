/*
 * Shows the camera's account list and sends it back whole for each add, delete or modify.
 * getRemoteConfigCmd requests the list, and parseUserConfig builds the page on its first reply,
 * then fills the table and m_accounts. The save button dispatches on the checked radio button.
 * Each action builds a changed copy of m_accounts, keeps it in m_pending and sends it.
 * saveAnswered adopts m_pending only when the camera accepts it, then reads the list again so the
 * table follows the camera. clearSecrets overwrites passwords held in memory on close and on
 * destruction.
 */
#include "remotecfg/SY_Account_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapability.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/SetTextWriter.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The camera's words; the combo items show them translated in the context
// "QWidget", the table cells in the page's own.
const char *const kGroups[] = {QT_TRANSLATE_NOOP("QWidget", "Administrator"),
                               QT_TRANSLATE_NOOP("QWidget", "Operator"),
                               QT_TRANSLATE_NOOP("QWidget", "Viewer")};
const char *const kStatus[]
        = {QT_TRANSLATE_NOOP("QWidget", "Disable"), QT_TRANSLATE_NOOP("QWidget", "Enable")};
const char *const kGroupCells[] = {QT_TRANSLATE_NOOP("SY_Account_Widget", "Administrator"),
                                   QT_TRANSLATE_NOOP("SY_Account_Widget", "Operator"),
                                   QT_TRANSLATE_NOOP("SY_Account_Widget", "Viewer")};
// The bytes of each field of an account record, its terminating zero aside.
constexpr int kAccountFieldBytes = 31;

// A field as it goes to the camera: the bytes received while the value is
// the one received, else the bytes the value stands for (UTF-8).
QByteArray fieldBytes(const QString &value, const QByteArray &received)
{
    // Example: a name received as bytes that decode to "bob" and still reads "bob" goes back as
    // exactly those bytes. If it was edited to "bobby", it goes back as the fresh encoding of
    // "bobby".
    return replyTextKeepingBytes(received) == value ? received : replyTextBytes(value);
}
} // namespace

SY_Account_Widget::SY_Account_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

SY_Account_Widget::~SY_Account_Widget()
{
    // Overwrites any passwords still held, even when the dialog was not closed first.
    clearSecrets();
}

void SY_Account_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "SY_Account_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    // Kept so that isProtected can also protect the account this client logs in with, not only
    // "admin".
    m_loginUser = QString::fromUtf8(DevCapabilityMap::instance()->value(loginHandle).userName);
    // The reply reaches parseUserConfig, which builds the widgets on first use.
    requestBlock(CMD_USER_CONFIG);
}

void SY_Account_Widget::initUI()
{
    auto *box = new QGroupBox(tr("Account Manage"), this);
    box->setFixedSize(550, 400);
    box->setContentsMargins(0, 0, 0, 0);
    box->setStyleSheet(QStringLiteral("QGroupBox::title{color:green;}"));
    auto *boxLayout = new QVBoxLayout(box);

    m_accountModel = new QStandardItemModel(0, 3, this);
    m_accountModel->setHorizontalHeaderLabels(
            {tr("Username"), tr("User Group"), tr("User status")});
    // Left-aligns all three column titles, matching the three columns created with the model.
    for (int c = 0; c < 3; ++c)
        m_accountModel->setHeaderData(
                c, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_accountTable = new QTableView(box);
    m_accountTable->setObjectName(QStringLiteral("accounts"));
    m_accountTable->setModel(m_accountModel);
    // Room for the longest column titles (Turkish) beside the sort arrow.
    m_accountTable->setFixedWidth(460);
    m_accountTable->verticalHeader()->hide();
    m_accountTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_accountTable->horizontalHeader()->setStretchLastSection(true);
    m_accountTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_accountTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_accountTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_accountTable->horizontalHeader()->setSortIndicatorShown(true);
    m_accountTable->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    auto *tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(20, 10, 30, 0);
    tableRow->addWidget(m_accountTable);
    tableRow->addStretch();
    boxLayout->addLayout(tableRow);

    m_modeGroup = new QButtonGroup(this);
    m_rbtnAddUser = new QRadioButton(tr("Add User"), box);
    m_rbtnDeleteUser = new QRadioButton(tr("Delete User"), box);
    m_rbtnModifyUser = new QRadioButton(tr("Modify User"), box);
    m_rbtnAddUser->setObjectName(QStringLiteral("addUser"));
    m_rbtnDeleteUser->setObjectName(QStringLiteral("deleteUser"));
    m_rbtnModifyUser->setObjectName(QStringLiteral("modifyUser"));
    // The ids 0 add, 1 delete, 2 modify are what on_DevtableView_Clicked and onSaveBtnClicked test
    // through checkedId.
    m_modeGroup->addButton(m_rbtnAddUser, 0);
    m_modeGroup->addButton(m_rbtnDeleteUser, 1);
    m_modeGroup->addButton(m_rbtnModifyUser, 2);
    // Add is checked at start, so the fields begin enabled and table clicks fill nothing until
    // another mode is picked.
    m_rbtnAddUser->setChecked(true);
    auto *modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(20, 0, 30, 0);
    modeRow->addWidget(m_rbtnAddUser);
    modeRow->addWidget(m_rbtnDeleteUser);
    modeRow->addWidget(m_rbtnModifyUser);
    modeRow->addStretch();
    boxLayout->addLayout(modeRow);

    m_editUserName = makeLineEdit(box, 16, 200);
    m_editUserName->setObjectName(QStringLiteral("userName"));
    m_editPassword = makeLineEdit(box, 16, 200);
    m_editPassword->setObjectName(QStringLiteral("password"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editConfirmPwd = makeLineEdit(box, 16, 200);
    m_editConfirmPwd->setObjectName(QStringLiteral("confirmPassword"));
    m_editConfirmPwd->setEchoMode(QLineEdit::Password);
    m_cbxUserGroup = new QComboBox(box);
    m_cbxUserGroup->setObjectName(QStringLiteral("userGroup"));
    // Items follow the order of kGroups, so currentIndex indexes kGroups directly when a record is
    // built. kStatus and the status combo work the same way.
    for (const char *g : kGroups)
        m_cbxUserGroup->addItem(QCoreApplication::translate("QWidget", g));
    m_cbxUserGroup->setFixedWidth(200);
    m_cbxUserStatus = new QComboBox(box);
    m_cbxUserStatus->setObjectName(QStringLiteral("userStatus"));
    for (const char *s : kStatus)
        m_cbxUserStatus->addItem(QCoreApplication::translate("QWidget", s));
    m_cbxUserStatus->setFixedWidth(200);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setAlignment(Qt::AlignTop);
    const QString labels[] = {tr("Username"),
                              tr("Password"),
                              tr("Confirm Password"),
                              tr("User Group"),
                              tr("User Status")};
    QWidget *fields[]
            = {m_editUserName, m_editPassword, m_editConfirmPwd, m_cbxUserGroup, m_cbxUserStatus};
    // labels[row] and fields[row] pair up, one grid row per field.
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(new QLabel(labels[row], box), row, 0);
        grid->addWidget(fields[row], row, 1);
    }
    boxLayout->addLayout(grid);
    boxLayout->addStretch();

    m_btnSave = makeSkinButton(this, tr("Save"));
    m_btnSave->setObjectName(QStringLiteral("save"));
    layOutConfigPage(this, {box, m_btnSave});

    connect(m_accountTable,
            &QTableView::clicked,
            this,
            &SY_Account_Widget::on_DevtableView_Clicked);
    connect(m_rbtnAddUser,
            &QRadioButton::clicked,
            this,
            &SY_Account_Widget::onRadioSyAddBtnClicked);
    connect(m_rbtnDeleteUser,
            &QRadioButton::clicked,
            this,
            &SY_Account_Widget::onRadioSyDelBtnClicked);
    connect(m_rbtnModifyUser,
            &QRadioButton::clicked,
            this,
            &SY_Account_Widget::onRadioSyEditBtnClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &SY_Account_Widget::onSaveBtnClicked);
}

bool SY_Account_Widget::parseUserConfig(const char *xml)
{
    // The widgets exist only once a reply has arrived; onSaveBtnClicked checks m_uiBuilt for that
    // reason.
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    // Cleared before parsing, so a reply that is not a UserConfig leaves an empty list with
    // m_listValid false, and saving is refused.
    m_accountModel->removeRows(0, m_accountModel->rowCount());
    m_accounts.clear();
    m_listValid = false;
    QDomDocument doc;
    const QDomElement root = systemReplyRootKeepingBytes(doc, xml, "UserConfig");
    if (root.isNull())
        return false;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String("Account"))
            continue;
        // A record's field holds 31 bytes: a longer value is cut to them.
        auto field = [&e](const char *name) {
            return fitReplyText(e.attribute(QLatin1String(name)), kAccountFieldBytes);
        };
        AccountRecord record;
        record.userName = field("Username");
        record.password = field("Password");
        record.group = field("Group");
        record.status = field("Status");
        // Bytes are taken from the already cut values, so an unchanged field compares equal in
        // fieldBytes and goes back as these bytes.
        record.userNameBytes = replyTextBytes(record.userName);
        record.passwordBytes = replyTextBytes(record.password);
        record.groupBytes = replyTextBytes(record.group);
        record.statusBytes = replyTextBytes(record.status);
        QString groupText;
        // groupText stays empty for a group outside the three known words, and that account's
        // group cell is blank.
        for (const char *g : kGroupCells)
            if (record.group == QLatin1String(g))
                groupText = tr(g);
        // Any status other than "Enable", including an unknown one, shows as Disable.
        const QString statusText
                = record.status == QLatin1String("Enable") ? tr("Enable") : tr("Disable");
        // The cell shows the name (U+FFFD for bytes that are not UTF-8) and
        // keeps the account's own name for the look-up.
        auto *nameCell = new QStandardItem(shownReplyText(record.userName));
        nameCell->setData(record.userName, Qt::UserRole);
        m_accountModel->appendRow(
                {nameCell, new QStandardItem(groupText), new QStandardItem(statusText)});
        // Keyed by name: a second record with the same name replaces the first in m_accounts,
        // though both rows stay in the table.
        m_accounts.insert(record.userName, record);
    }
    m_listValid = true;
    return true;
}

const SY_Account_Widget::AccountRecord *
SY_Account_Widget::findAccount(const QString &userName) const
{
    auto it = m_accounts.constFind(userName);
    // The pointer points into m_accounts and stays usable only until that map is changed or
    // replaced.
    return it == m_accounts.constEnd() ? nullptr : &it.value();
}

bool SY_Account_Widget::isProtected(const QString &userName) const
{
    // A blank login name protects nothing beyond "admin".
    return userName == QLatin1String("admin")
           || (!m_loginUser.isEmpty() && userName == m_loginUser);
}

void SY_Account_Widget::onRadioSyAddBtnClicked()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
                 m_editUserName, m_editPassword, m_editConfirmPwd, m_cbxUserGroup, m_cbxUserStatus})
        w->setEnabled(true);
    m_editUserName->clear();
    m_editPassword->clear();
    m_editConfirmPwd->clear();
    // Index 0 resets the new account to Administrator and Disable.
    m_cbxUserGroup->setCurrentIndex(0);
    m_cbxUserStatus->setCurrentIndex(0);
}

void SY_Account_Widget::onRadioSyDelBtnClicked()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
                 m_editUserName, m_editPassword, m_editConfirmPwd, m_cbxUserGroup, m_cbxUserStatus})
        w->setEnabled(false);
}

void SY_Account_Widget::onRadioSyEditBtnClicked()
{
    // The name stays locked in modify mode, so the change applies to the row clicked.
    m_editUserName->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{
                 m_editPassword, m_editConfirmPwd, m_cbxUserGroup, m_cbxUserStatus})
        w->setEnabled(true);
}

void SY_Account_Widget::on_DevtableView_Clicked(QModelIndex index)
{
    // Add mode ignores clicks so that typed details are not overwritten.
    if (!index.isValid() || m_modeGroup->checkedId() == 0)
        return;
    // The account's own name is read from the user role, not the shown text, so the look-up finds
    // the record.
    const QString name = m_accountModel->index(index.row(), 0).data(Qt::UserRole).toString();
    m_editUserName->setText(name);
    if (const AccountRecord *record = findAccount(name)) {
        m_editPassword->setText(record->password);
        m_editConfirmPwd->setText(record->password);
        const int group
                = m_cbxUserGroup->findText(m_accountModel->index(index.row(), 1).data().toString());
        if (group >= 0)
            m_cbxUserGroup->setCurrentIndex(group);
        const int status = m_cbxUserStatus->findText(
                m_accountModel->index(index.row(), 2).data().toString());
        if (status >= 0)
            m_cbxUserStatus->setCurrentIndex(status);
    }
}

void SY_Account_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // m_saving stays set from sending until saveAnswered or a failed send, so only one change is
    // in flight at a time.
    if (m_saving)
        return; // the camera has not answered the last change yet
    if (!m_listValid) {
        // A save sends the whole list: without the camera's list it would
        // drop every other account.
        showConfigMessage(
                this,
                tr("Error"),
                tr("The account list has not been read from the device; open the page again."));
        return;
    }
    // checkedId is -1 when no button is checked; that case reaches default and sends nothing.
    switch (m_modeGroup->checkedId()) {
    case 0:
        addAccount();
        break;
    case 1:
        deleteAccount();
        break;
    case 2:
        modifyAccount();
        break;
    default:
        break;
    }
}

bool SY_Account_Widget::checkFields(const QString &incomplete)
{
    // The incomplete message is the caller's own, so add and modify word the error differently.
    if (m_editUserName->text().isEmpty() || m_editPassword->text().isEmpty()
        || m_editConfirmPwd->text().isEmpty()) {
        showConfigMessage(this, tr("Error"), incomplete);
        return false;
    }
    if (m_editPassword->text() != m_editConfirmPwd->text()) {
        showConfigMessage(this,
                          tr("Error"),
                          tr("The input user password is not consistent, please confirm!"));
        return false;
    }
    // The group and status combos must both pass requireComboItem before their indexes are used to
    // pick kGroups and kStatus entries.
    return requireComboItem(this, m_cbxUserGroup, tr("User Group"))
           && requireComboItem(this, m_cbxUserStatus, tr("User Status"));
}

void SY_Account_Widget::addAccount()
{
    if (!checkFields(tr("The information added to the user is incomplete, please confirm!")))
        return;
    const QString name = m_editUserName->text();
    // Names compare case-sensitively, so "Bob" can be added beside "bob".
    if (findAccount(name)) {
        showConfigMessage(
                this, tr("Error"), tr("The added user has already existed, please confirm!"));
        return;
    }
    // Example: with admin and bob listed, adding alice sends admin, bob, alice. Once accepted,
    // m_accounts holds admin, alice, bob in name order.
    QMap<QString, AccountRecord> list = m_accounts;
    AccountRecord added;
    added.userName = name;
    added.password = m_editPassword->text();
    added.group = QLatin1String(kGroups[m_cbxUserGroup->currentIndex()]);
    added.status = QLatin1String(kStatus[m_cbxUserStatus->currentIndex()]);
    // The new account goes last in the text, after the list in name order.
    QByteArray text = userConfigText(m_accounts.values() + QList<AccountRecord>{added});
    list.insert(name, added);
    m_pending = list;
    m_pendingOwnPassword = false;
    m_saving = true;
    qCDebug(lcRemoteCfg, "SY_Account_Widget add handle=%d", m_loginHandle);
    // A negative result means nothing was sent, so the pending list is dropped and saving is
    // allowed again.
    if (saveConfig(CMD_SET_USER_CONFIG, text) < 0) {
        m_pending.clear();
        m_saving = false;
    }
    // Overwrites the request text, which holds every password, before it is released.
    text.fill('\0');
}

void SY_Account_Widget::deleteAccount()
{
    // The name field is disabled in delete mode, so its text comes from the last row clicked.
    const QString name = m_editUserName->text();
    if (!findAccount(name)) {
        showConfigMessage(this, tr("Error"), tr("Please select the user to delete!"));
        return;
    }
    // Checked after the look-up, so an unknown name gets the select message rather than this one.
    if (isProtected(name)) {
        showConfigMessage(this, tr("Error"), tr("Cannot delete your own user, please confirm!"));
        return;
    }
    QMap<QString, AccountRecord> list = m_accounts;
    list.remove(name);
    qCDebug(lcRemoteCfg, "SY_Account_Widget delete handle=%d", m_loginHandle);
    send(list, false);
}

void SY_Account_Widget::modifyAccount()
{
    if (!checkFields(tr("The information modifyed to the user is incomplete, please confirm!")))
        return;
    const QString name = m_editUserName->text();
    const AccountRecord *record = findAccount(name);
    if (!record) {
        showConfigMessage(this, tr("Error"), tr("User does not exist, please confirm!"));
        return;
    }
    const QString group = QLatin1String(kGroups[m_cbxUserGroup->currentIndex()]);
    const QString status = QLatin1String(kStatus[m_cbxUserStatus->currentIndex()]);
    // A protected account may still change its password and enable itself, but not change group or
    // be disabled.
    if (isProtected(name) && (group != record->group || status == QLatin1String("Disable"))) {
        showConfigMessage(this,
                          tr("Error"),
                          tr("Can't modify user [User Group] and [User Status], please confirm!"));
        return;
    }
    // True only for the log-in account with a new password, so the success message can warn about
    // the next log-in.
    const bool ownPassword = name == m_loginUser && m_editPassword->text() != record->password;
    QMap<QString, AccountRecord> list = m_accounts;
    // Copying keeps the received bytes, so the unchanged name goes back byte for byte and the
    // other fields are compared in fieldBytes.
    AccountRecord changed = *record; // with the bytes received
    changed.password = m_editPassword->text();
    changed.group = group;
    changed.status = status;
    list[name] = changed;
    qCDebug(lcRemoteCfg, "SY_Account_Widget modify handle=%d", m_loginHandle);
    send(list, ownPassword);
}

void SY_Account_Widget::send(const QMap<QString, AccountRecord> &accounts, bool ownPasswordChanged)
{
    // Set before sending because saveAnswered adopts m_pending only if the camera accepts it.
    m_pending = accounts;
    m_pendingOwnPassword = ownPasswordChanged;
    m_saving = true;
    QByteArray text = userConfigText(accounts.values());
    if (saveConfig(CMD_SET_USER_CONFIG, text) < 0) {
        m_pending.clear();
        m_saving = false;
    }
    text.fill('\0');
}

QByteArray SY_Account_Widget::userConfigText(const QList<AccountRecord> &accounts)
{
    // The request text ends each line with CRLF.
    SetTextWriter text(SetTextWriter::LineEnd::CRLF);
    text.openClosed("UserConfig");
    // One Account element per record, in the order of the given list, each field built through
    // fieldBytes.
    for (const AccountRecord &a : accounts)
        text.open("Account")
                .attribute("Username", fieldBytes(a.userName, a.userNameBytes))
                .attribute("Password", fieldBytes(a.password, a.passwordBytes))
                .attribute("Group", fieldBytes(a.group, a.groupBytes))
                .attribute("Status", fieldBytes(a.status, a.statusBytes))
                .line("/>");
    text.close("UserConfig");
    return text.text();
}

bool SY_Account_Widget::saveAnswered(int cmd, bool accepted)
{
    // Any other command is left unhandled here.
    if (cmd != CMD_SET_USER_CONFIG)
        return false;
    m_saving = false;
    // On refusal m_accounts is kept as it was, so the page still matches the camera.
    if (!accepted) {
        m_pending.clear();
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
        return true;
    }
    // Only now does the accepted list become the page's; the table still shows the old rows until
    // the reply to the request below arrives.
    m_accounts = m_pending;
    m_pending.clear();
    if (m_pendingOwnPassword)
        showConfigMessage(
                this,
                tr("Success"),
                tr("Configuration successe. The password this client logs in with has changed: change "
                   "the device's password in the device list too, or the next log-in fails."));
    else
        showConfigMessage(this, tr("Success"), tr("Configuration successe"));
    m_pendingOwnPassword = false;
    // The camera's own list replaces the page's (without the wait page).
    requestBlock(CMD_USER_CONFIG);
    return true;
}

void SY_Account_Widget::clearSecrets()
{
    // Passwords are overwritten in place before the records are dropped.
    for (AccountRecord &a : m_accounts) {
        a.password.fill(QChar(0));
        a.passwordBytes.fill('\0');
    }
    m_accounts.clear();
    m_pending.clear();
    m_listValid = false;
    // Both password fields are created together in initUI, so testing one is enough before the UI
    // exists.
    if (m_editPassword) {
        m_editPassword->clear();
        m_editConfirmPwd->clear();
    }
}

void SY_Account_Widget::dialogClosed()
{
    clearSecrets();
    // The model is null until the first reply has built the page.
    if (m_accountModel)
        m_accountModel->removeRows(0, m_accountModel->rowCount());
}
