/*
 * Edits the nine local and ten remote rights of one account. setUser keeps a copy of the page's
 * record, loadRights sets the check boxes from it, and onOKBtnClicked sends that record with the
 * boxes' rights through sendRights. The page and the kept copy take the new rights only in the
 * result box's callback, and only while its id still equals m_sendId, so reset drops an answer
 * still on its way. The constructor lays the boxes out in columns wide enough for their texts in
 * the language shown.
 */
#include "nvrconfig/QAuthorityUserDlg.h"

#include "devconfig/DeviceConfigCmd.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSysCnfUserSetting.h"
#include "ui_QAuthorityUserDlg.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/TextFit.h"

#include <QMap>
#include <QPointer>

QAuthorityUserDlg::QAuthorityUserDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::QAuthorityUserDlg>())
    , m_page(qobject_cast<QSysCnfUserSetting *>(parent))
{
    ui->setupUi(this);
    ui->m_btnClose->setGeometry(geometry().right() - 35, 0, 25, 25);
    ui->m_btnClose->setText(QString());
    setPushButtonStyle(ui->m_btnClose,
                       SkinMainWindow,
                       QStringLiteral("mw_close.png"),
                       QStringLiteral("mw_closeA.png"),
                       QStringLiteral("mw_closeA.png"));
    ui->m_btnClose->setToolTip(tr("Close"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onCloseBtnClicked()));
    connect(ui->m_btnOK, SIGNAL(clicked()), this, SLOT(onOKBtnClicked()));
    m_msgBox = new QNvrWebMessageBox(this);
    // The order matters: indexes 0 to 8 are the local rights and 9 to 18 the remote ones, as
    // loadRights, localRights and remoteRights index them with kLocalRights.
    m_rightBoxes = {ui->m_checkBoxLocal1,
                    ui->m_checkBoxLocal2,
                    ui->m_checkBoxLocal3,
                    ui->m_checkBoxLocal4,
                    ui->m_checkBoxLocal5,
                    ui->m_checkBoxLocal6,
                    ui->m_checkBoxLocal7,
                    ui->m_checkBoxLocal8,
                    ui->m_checkBoxLocal9,
                    ui->m_checkBoxRemote1,
                    ui->m_checkBoxRemote2,
                    ui->m_checkBoxRemote3,
                    ui->m_checkBoxRemote4,
                    ui->m_checkBoxRemote5,
                    ui->m_checkBoxRemote6,
                    ui->m_checkBoxRemote7,
                    ui->m_checkBoxRemote8,
                    ui->m_checkBoxRemote9,
                    ui->m_checkBoxRemote10};
    layoutRightBoxes();
    TextFit::fitAll(this);
}

// Boxes sharing an x form one column; QMap keeps the columns sorted by x, left to right.
void QAuthorityUserDlg::layoutRightBoxes()
{
    // The boxes stand in columns (the form's x); each column is as wide as
    // its longest right needs in the language shown, so that no text has to
    // be set smaller than its neighbours.
    QMap<int, QVector<QCheckBox *>> columns;
    for (QCheckBox *box : qAsConst(m_rightBoxes))
        columns[box->x()].append(box);
    QVector<int> needed;
    QVector<int> wanted;
    for (const QVector<QCheckBox *> &column : qAsConst(columns)) {
        int need = 0;
        for (QCheckBox *box : column)
            need = qMax(need, TextFit::width(box) + box->width() - TextFit::room(box) + 2);
        needed << need;
        wanted << qMax(need, column.first()->width());
    }
    constexpr int kLeft = 30;
    constexpr int kGap = 5;
    int total = kLeft + kGap * (int(wanted.size()) - 1);
    for (int w : qAsConst(wanted))
        total += w;
    // Columns keep their wider current widths only if everything fits. For example, two columns
    // wanting 120 and 150 total 30 + 5 + 270 = 305, which fits a 330-wide dialog (limit 310);
    // otherwise each column gets only its needed width.
    const bool roomy = total <= width() - 20;
    int x = kLeft;
    int i = 0;
    for (const QVector<QCheckBox *> &column : qAsConst(columns)) {
        const int w = roomy ? wanted[i] : needed[i];
        for (QCheckBox *box : column)
            box->setGeometry(x, box->y(), w, box->height());
        x += w + kGap;
        ++i;
    }
    // A language whose rights need more than the dialog's width widens it.
    if (x - kGap > width() - 10) {
        resize(x - kGap + 10, height());
        // The close button moves with the new right edge, replacing the position set in the
        // constructor.
        ui->m_btnClose->setGeometry(width() - 36, 0, 25, 25);
    }
}

QAuthorityUserDlg::~QAuthorityUserDlg()
{
    m_user.wipePassword();
}

void QAuthorityUserDlg::setUser(const NvrUserRecord *user)
{
    if (!user)
        return;
    // The previous account's password is overwritten before the new copy replaces it.
    m_user.wipePassword();
    m_user = *user;
}

void QAuthorityUserDlg::clearRights()
{
    for (QCheckBox *box : m_rightBoxes)
        box->setChecked(false);
}

// Reads m_user, so setUser must come first; a string shorter than its boxes leaves the remaining
// boxes unchecked.
void QAuthorityUserDlg::loadRights()
{
    clearRights();
    // Characters past the boxes are ignored; anything but "1" leaves a box
    // unchecked.
    for (int i = 0; i < kLocalRights && i < m_user.localAuthority.size(); ++i)
        m_rightBoxes[i]->setChecked(m_user.localAuthority[i] == '1');
    for (int i = 0; i < kRemoteRights && i < m_user.remoteAuthority.size(); ++i)
        m_rightBoxes[kLocalRights + i]->setChecked(m_user.remoteAuthority[i] == '1');
}

// Always 9 characters, one per local box in order.
QByteArray QAuthorityUserDlg::localRights() const
{
    QByteArray out;
    for (int i = 0; i < kLocalRights; ++i)
        out.append(m_rightBoxes[i]->isChecked() ? '1' : '0');
    return out;
}

// Always 10 characters, taken from the boxes after the local ones.
QByteArray QAuthorityUserDlg::remoteRights() const
{
    QByteArray out;
    for (int i = 0; i < kRemoteRights; ++i)
        out.append(m_rightBoxes[kLocalRights + i]->isChecked() ? '1' : '0');
    return out;
}

void QAuthorityUserDlg::onOKBtnClicked()
{
    // Only the rights change; the name, password, status, log-in status and e-mail go back as
    // setUser received them.
    NvrUserRecord copy = m_user;
    copy.localAuthority = localRights();
    copy.remoteAuthority = remoteRights();
    sendRights(copy);
    copy.wipePassword();
}

bool QAuthorityUserDlg::sendRights(NvrUserRecord user)
{
    NvrPageHost *owner = m_page ? m_page->host() : nullptr;
    // With no host, device or login handle, nothing is sent and no message is shown.
    if (!owner || !owner->currentDevice() || owner->currentLoginHandle() == 0)
        return false;
    const int handle = owner->currentLoginHandle();
    if (handle < 0) {
        m_msgBox->setTitle(tr("Hint"));
        m_msgBox->setMessage(tr("Please Load Device First!"));
        m_msgBox->show();
        return false;
    }
    SetTextWriter w = NvrRequestText::writer();
    w.openClosed("UserConfig");
    w.open("Account");
    // Always an edit; this dialog never creates an account.
    w.attribute("OperationType", "3");
    w.attribute("Username", user.userName);
    w.attribute("Password", user.password);
    w.attribute("Status", user.status);
    w.attribute("LoginStat", user.loginStat);
    w.attribute("Email", user.email);
    w.attribute("LocalAuthority", user.localAuthority);
    w.attribute("RemoteAuthority", user.remoteAuthority);
    w.line("/>");
    w.close("UserConfig");
    QByteArray text = w.text();
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            handle, CMD_NVR_SET_USER_CONFIG, text.constData());
    text.fill('\0');

    const quint64 id = ++m_sendId;
    ui->m_btnOK->setEnabled(result < 0);
    QPointer<QAuthorityUserDlg> self(this);
    // The callback keeps only the name and the rights, not the password.
    const QByteArray name = user.userName, local = user.localAuthority,
                     remote = user.remoteAuthority;
    owner->resultBox()->expect(handle,
                               CMD_NVR_SET_USER_CONFIG,
                               result,
                               {tr("Hint"), QString(), tr("Authority change failure!")},
                               [self, id, name, local, remote](bool accepted) {
                                   if (!self || id != self->m_sendId)
                                       return;
                                   self->ui->m_btnOK->setEnabled(true);
                                   if (!accepted)
                                       return;
                                   if (self->m_page)
                                       self->m_page->updateUserRights(name, local, remote);
                                   // The kept copy takes the new rights, so loadRights shows them
                                   // on the next opening.
                                   self->m_user.localAuthority = local;
                                   self->m_user.remoteAuthority = remote;
                                   self->hide();
                               });
    return result >= 0;
}

// The boxes are cleared but m_sendId is not raised, so a pending answer still updates the page and
// m_user.
void QAuthorityUserDlg::onCloseBtnClicked()
{
    clearRights();
    hide();
}

void QAuthorityUserDlg::reset()
{
    ++m_sendId;
    ui->m_btnOK->setEnabled(true);
    clearRights();
    m_user.wipePassword();
    m_user = NvrUserRecord();
    hide();
}
