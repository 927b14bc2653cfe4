/*
 * Lists the recorder's user accounts in a four-column table and keeps one NvrUserRecord per row in
 * m_userList, where table row n matches list position n. parseUserConfig rebuilds both from a
 * reply. The add/edit and authority dialogs open on the selected record, and the add and update
 * methods take changed records back, with refreshTable redrawing the table from the list. Deleting
 * sends a UserConfig request and drops the record only when the result box reports acceptance.
 * Passwords are wiped before records leave the list, and hiding the parent widget clears the page.
 */
#include "nvrconfig/QSysCnfUserSetting.h"

#include "devconfig/DeviceConfigCmd.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QAddUserDlg.h"
#include "nvrconfig/QAuthorityUserDlg.h"
#include "ui_QSysCnfUserSetting.h"
#include "widgets/TextFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>

#include <cstring>

// parent must not be null, because the page installs its event filter on it so that hiding the
// parent clears the accounts. The authority button starts hidden.
QSysCnfUserSetting::QSysCnfUserSetting(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , ui(std::make_unique<Ui::QSysCnfUserSetting>())
    , m_item(item)
{
    ui->setupUi(this);
    QTableWidget *table = ui->m_TableWidget;
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels(
            {tr("Serial Number"), tr("User Name"), tr("Status"), tr("Usable")});
    table->horizontalHeader()->setDefaultSectionSize(98);
    QFont font = table->horizontalHeader()->font();
    font.setWeight(75);
    table->horizontalHeader()->setFont(font);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->verticalHeader()->setVisible(false);
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are read only; accounts change only through the dialogs and deleteUser.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setStyleSheet(QStringLiteral("selection-background-color:lightblue;"));

    connect(ui->m_btnAddUser, SIGNAL(clicked()), this, SLOT(onAddUserBtnClicked()));
    connect(ui->m_btnDeleteUser, SIGNAL(clicked()), this, SLOT(onDeleteUserBtnClicked()));
    connect(ui->m_btnEditUser, SIGNAL(clicked()), this, SLOT(onEditUserBtnClicked()));
    connect(ui->m_btnSetAuthority, SIGNAL(clicked()), this, SLOT(onSetAuthorityBtnClicked()));
    connect(table,
            SIGNAL(itemClicked(QTableWidgetItem *)),
            this,
            SLOT(TableItemClicked(QTableWidgetItem *)));

    m_addUserDlg = new QAddUserDlg(this, 1);
    m_authorityDlg = new QAuthorityUserDlg(this);
    ui->m_btnSetAuthority->hide();
    parent->installEventFilter(this);
}

QSysCnfUserSetting::~QSysCnfUserSetting()
{
    forgetAccounts();
}

// With four columns that each need 98 and a 1-pixel frame, columns is 392 and width is max(400,
// 394) = 400. Delete then sits at 140 + 163 = 303 and Edit at 140 + 326 = 466.
void QSysCnfUserSetting::layoutWidgets()
{
    // Each column at least as wide as its title; the table grows to hold
    // them, the buttons spread under it.
    QTableWidget *table = ui->m_TableWidget;
    QHeaderView *header = table->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        const int w = qMax(header->defaultSectionSize(), header->sectionSizeHint(c));
        table->setColumnWidth(c, w);
        columns += w;
    }
    const int width = qMax(400, columns + 2 * table->frameWidth());
    table->setGeometry(140, 40, width, 300);
    ui->m_btnAddUser->setGeometry(140, 350, 75, 23);
    ui->m_btnDeleteUser->setGeometry(140 + (width - 75 + 1) / 2, 350, 75, 23);
    ui->m_btnEditUser->setGeometry(140 + width - 74, 350, 75, 23);
    ui->m_btnSetAuthority->setGeometry(574, 350, 75, 23);
    TextFit::fitAll(this);
}

// wipePassword runs on every record before the list drops them, so that clearing never skips the
// wipe.
void QSysCnfUserSetting::forgetAccounts()
{
    for (NvrUserRecord &r : m_userList)
        r.wipePassword();
    m_userList.clear();
}

// Unlike replyFailed, this also resets both dialogs.
void QSysCnfUserSetting::clearForDevice()
{
    forgetAccounts();
    clearTable();
    m_addUserDlg->reset();
    m_authorityDlg->reset();
}

void QSysCnfUserSetting::replyFailed(int)
{
    forgetAccounts();
    clearTable();
}

// Passes the event on, so the parent still receives its own Hide.
bool QSysCnfUserSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Hide)
        clearForDevice();
    return QWidget::eventFilter(watched, event);
}

void QSysCnfUserSetting::setButtonsEnabled(bool enabled)
{
    ui->m_btnAddUser->setEnabled(enabled);
    ui->m_btnDeleteUser->setEnabled(enabled);
    ui->m_btnEditUser->setEnabled(enabled);
    ui->m_btnSetAuthority->setEnabled(enabled);
}

// Removes rows from the top until none are left, then clears any remaining contents; the header
// labels stay.
void QSysCnfUserSetting::clearTable()
{
    QTableWidget *table = ui->m_TableWidget;
    while (table->rowCount() > 0)
        table->removeRow(0);
    table->clearContents();
}

// With no current device the status is shown for every row. If the device user is "admin", a
// "guest" row shows nothing, while "admin" shows Local for "1" and Remote for any other value.
QString QSysCnfUserSetting::loginStatText(const QByteArray &loginStat,
                                          const QByteArray &userName) const
{
    // Shown only for the account the client is logged in with.
    const LiveDevice *device = m_host->currentDevice();
    if (device && userName != QByteArray(device->user))
        return QString();
    return loginStat == "1" ? tr("Local") : tr("Remote");
}

// Returns -1 without a current device and leaves the old list shown. After that the list and table
// are cleared, so an unreadable reply leaves them empty. Accounts with child nodes are skipped,
// and each remaining account adds one table row and one record.
int QSysCnfUserSetting::parseUserConfig(const char *xml)
{
    if (!m_host->currentDevice())
        return -1;
    forgetAccounts();
    clearTable();
    NvrXmlElement root;
    if (!NvrReplyReader::readFirstElement(xml, &root))
        return -1; // the list stays empty
    QTableWidget *table = ui->m_TableWidget;
    for (const NvrXmlElement &account : root.children) {
        if (account.hasChildNodes)
            continue;
        // An account is skipped when any of its attribute values, not just one named field, equals
        // "Default".
        bool isDefault = false;
        for (const auto &a : account.attributes)
            isDefault = isDefault || a.second == "Default";
        if (isDefault)
            continue; // the recorder's placeholder entry, not an account
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        NvrUserRecord record;
        for (const auto &a : account.attributes) {
            const std::string &name = a.first;
            const QByteArray value = QByteArray::fromStdString(a.second);
            if (name == "Username") {
                record.userName = NvrUserRecord::fitField(value);
                table->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(record.userName)));
            } else if (name == "LoginStat") {
                record.loginStat = NvrUserRecord::fitField(value);
                // record.userName holds only what has been read so far, so the name match sees it
                // only when Username came earlier among the attributes.
                table->setItem(row, 2, new QTableWidgetItem(loginStatText(value, record.userName)));
            } else if (name == "Status") {
                record.status = NvrUserRecord::fitField(value);
                table->setItem(
                        row, 3, new QTableWidgetItem(value == "1" ? tr("Enable") : tr("Disable")));
            } else if (name == "Password") {
                record.password = NvrUserRecord::fitField(value);
            } else if (name == "Email") {
                record.email = NvrUserRecord::fitField(value);
            } else if (name == "LocalAuthority") {
                record.localAuthority = NvrUserRecord::fitField(value);
            } else if (name == "RemoteAuthority") {
                record.remoteAuthority = NvrUserRecord::fitField(value);
            }
        }
        // Appended once per inserted row, so the list positions stay matched to the table rows.
        m_userList.append(record);
    }
    return 0;
}

void QSysCnfUserSetting::refreshTable()
{
    clearTable();
    QTableWidget *table = ui->m_TableWidget;
    for (const NvrUserRecord &r : m_userList) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(r.userName)));
        table->setItem(row, 2, new QTableWidgetItem(loginStatText(r.loginStat, r.userName)));
        table->setItem(
                row, 3, new QTableWidgetItem(r.status == "1" ? tr("Enable") : tr("Disable")));
    }
}

bool QSysCnfUserSetting::hasUser(const QByteArray &userName) const
{
    for (const NvrUserRecord &r : m_userList) {
        if (r.userName == userName)
            return true;
    }
    return false;
}

// Appends without comparing names; hasUser tells whether a name is already listed.
void QSysCnfUserSetting::addUserRecord(NvrUserRecord record)
{
    m_userList.append(record);
    refreshTable();
}

// Replaces the first record with the same name and wipes the old password first; an unknown name
// changes nothing and redraws nothing.
void QSysCnfUserSetting::updateUserRecord(NvrUserRecord record)
{
    for (NvrUserRecord &r : m_userList) {
        if (r.userName == record.userName) {
            r.wipePassword();
            r = record;
            refreshTable();
            return;
        }
    }
}

// The table is not redrawn because rights have no column.
void QSysCnfUserSetting::updateUserRights(const QByteArray &userName,
                                          const QByteArray &local,
                                          const QByteArray &remote)
{
    for (NvrUserRecord &r : m_userList) {
        if (r.userName == userName) {
            r.localAuthority = local;
            r.remoteAuthority = remote;
            return;
        }
    }
}

// The pointer points into m_userList and holds only until the list changes. With no selection a
// hint is shown; a row past the end of the list gives null with no message.
const NvrUserRecord *QSysCnfUserSetting::selectedAccount()
{
    const QList<QTableWidgetItem *> selected = ui->m_TableWidget->selectedItems();
    if (selected.isEmpty()) {
        m_host->resultBox()->show(tr("Hint"), tr("Please select a user first!"));
        return nullptr;
    }
    // The row of the current (or first selected) item indexes the list:
    // table row n is list position n.
    int row = ui->m_TableWidget->currentRow();
    if (row < 0 || !ui->m_TableWidget->item(row, 0)
        || !ui->m_TableWidget->item(row, 0)->isSelected())
        row = selected.first()->row();
    if (row < 0 || row >= m_userList.size())
        return nullptr;
    return &m_userList[row];
}

// The request is sent at once, and the result box calls the callback with whether it was accepted.
// The return value only tells whether setZKLocDVRConfig gave a non-negative result; the list
// changes later, in the callback.
bool QSysCnfUserSetting::deleteUser(const QByteArray &userName)
{
    if (!m_host->hasLoggedInDevice()) {
        m_host->resultBox()->show(tr("Hint"), tr("Please Login Device First!"));
        return false;
    }
    SetTextWriter w = NvrRequestText::writer();
    w.openClosed("UserConfig");
    w.open("Account");
    w.attribute("OperationType", "2");
    w.attribute("Username", userName);
    w.line("/>");
    w.close("UserConfig");
    const int handle = m_host->currentLoginHandle();
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            handle, CMD_NVR_SET_USER_CONFIG, w.text().constData());
    // The callback can run after the page is destroyed; the QPointer turns self null then, and the
    // callback returns without touching the page.
    QPointer<QSysCnfUserSetting> self(this);
    m_host->resultBox()->expect(handle,
                                CMD_NVR_SET_USER_CONFIG,
                                result,
                                {tr("Hint"), QString(), tr("Delete User Fail")},
                                [self, userName](bool accepted) {
                                    if (!self || !accepted)
                                        return;
                                    for (int i = 0; i < self->m_userList.size(); ++i) {
                                        if (self->m_userList[i].userName == userName) {
                                            self->m_userList[i].wipePassword();
                                            self->m_userList.removeAt(i);
                                            break;
                                        }
                                    }
                                    self->refreshTable();
                                });
    return result >= 0;
}

void QSysCnfUserSetting::onDeleteUserBtnClicked()
{
    const NvrUserRecord *account = selectedAccount();
    if (account)
        deleteUser(account->userName);
}

void QSysCnfUserSetting::onAddUserBtnClicked()
{
    // Starts the dialog from a blank record rather than from any selected row.
    NvrUserRecord empty;
    m_addUserDlg->setUserInfo(&empty, m_host->currentDevice());
    m_addUserDlg->setMode(1);
    m_addUserDlg->show();
}

void QSysCnfUserSetting::onEditUserBtnClicked()
{
    const NvrUserRecord *account = selectedAccount();
    if (!account)
        return;
    m_addUserDlg->setUserInfo(account, m_host->currentDevice());
    m_addUserDlg->setMode(3);
    m_addUserDlg->show();
}

void QSysCnfUserSetting::onSetAuthorityBtnClicked()
{
    const NvrUserRecord *account = selectedAccount();
    if (!account)
        return;
    m_authorityDlg->setUser(account);
    m_authorityDlg->loadRights();
    m_authorityDlg->show();
}

// Clicking row 0 disables Delete and Set Authority, and clicking any other row enables them again;
// Edit is enabled for every row.
void QSysCnfUserSetting::TableItemClicked(QTableWidgetItem *item)
{
    const bool first = item && item->tableWidget() && item->row() == 0;
    ui->m_btnDeleteUser->setEnabled(!first);
    ui->m_btnSetAuthority->setEnabled(!first);
    ui->m_btnEditUser->setEnabled(true);
}
