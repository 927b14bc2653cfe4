/*
 * Builds the edit dialog and loads the page's device copy into it. On OK it validates the fields,
 * writes only the edited columns to the store, and then updates the copy and accepts. The group
 * combo is filled in the constructor, and each item's data is the stored group name, so setDevice
 * must be called after construction to select the device's group. When validation or the store
 * refuses, the copy is left unchanged and a message is shown.
 */
#include "devmgmt/EditClientDevDlg.h"

#include "common/LogWriter.h"
#include "common/StoreResult.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/ClientRegistry.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/DialogInput.h"
#include "store/CmsDb.h"
#include "ui_EditClientDevDlg.h"

EditClientDevDlg::EditClientDevDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::EditClientDevDlg>())
{
    ui->setupUi(this);
    styleCloseButton(ui->m_btnClose, QStringLiteral("mw_closA.png"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    connect(ui->m_OKBtn, SIGNAL(clicked()), this, SLOT(onbtnOkClicked()));
    connect(ui->m_CancelBtn, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
    ui->m_PassWdlineEdit->setEchoMode(QLineEdit::Password);
    ui->m_IPlineEdit->setValidator(newIpv4Validator(this));
    ui->m_VideoPortlineEdit->setValidator(newDigitsValidator(this));
    ui->m_UserNamelineEdit->setValidator(newNoIdeographValidator(this));
    ui->m_PassWdlineEdit->setValidator(newNoIdeographValidator(this));
    // The limit counts characters, so onbtnOkClicked still checks the UTF-8 byte length.
    ui->m_UserNamelineEdit->setMaxLength(31);
    ui->m_PassWdlineEdit->setMaxLength(31);
    // Groups are stored by name; "Default" is shown translated.
    QList<DeviceGroup *> groups;
    // Without a registry the combo stays empty; the group is then empty, and OK reports the
    // information as incomplete.
    if (DeviceManager *devices = clientRegistry())
        devices->getGroups(&groups);
    for (const DeviceGroup *group : qAsConst(groups)) {
        const QString key
                = QString::fromUtf8(group->name, int(strnlen(group->name, sizeof group->name)));
        // Only the shown text is translated; the item data keeps "Default", so the store receives
        // the untranslated name.
        ui->m_GroupCmbBox->addItem(key == QLatin1String("Default") ? tr("Default") : key, key);
    }
}

EditClientDevDlg::~EditClientDevDlg() = default;

void EditClientDevDlg::setDevice(DeviceConfig *device)
{
    m_device = device;
    if (!device)
        return;
    ui->m_DevNamelineEdit->setText(QString::fromUtf8(device->name));
    ui->m_IPlineEdit->setText(QString::fromUtf8(device->address));
    ui->m_VideoPortlineEdit->setText(QString::number(device->streamPort));
    // If the device's group is not among the items, the combo keeps its current item, and OK would
    // save that group.
    const int group = ui->m_GroupCmbBox->findData(QString::fromUtf8(device->group));
    if (group >= 0)
        ui->m_GroupCmbBox->setCurrentIndex(group);
    ui->m_UserNamelineEdit->setText(QString::fromUtf8(device->user));
    ui->m_PassWdlineEdit->setText(QString::fromUtf8(device->password));
    // The address is shown but cannot be changed, and onbtnOkClicked does not write it.
    ui->m_IPlineEdit->setEnabled(false);
}

void EditClientDevDlg::onbtnOkClicked()
{
    // Without a prior setDevice, OK does nothing.
    if (!m_device)
        return;
    const QString name = ui->m_DevNamelineEdit->text();
    const QString address = ui->m_IPlineEdit->text();
    const QString user = ui->m_UserNamelineEdit->text();
    const QString password = ui->m_PassWdlineEdit->text();
    const QString group = ui->m_GroupCmbBox->currentData().toString();
    const QString portText = ui->m_VideoPortlineEdit->text();
    if (name.isEmpty() || address.isEmpty() || password.isEmpty() || user.isEmpty()
        || group.isEmpty() || portText.isEmpty()) {
        ui->m_lblTextInfo->setText(tr("The Device information is incomplete, please confirm"));
        return;
    }
    bool portOk = false;
    const int port = portText.toInt(&portOk); // "00554" reads as 554
    // Rejects "0", negative values and anything above 65535, such as "70000".
    if (!portOk || port < 1 || port > 65535) {
        ui->m_lblTextInfo->setText(tr("Input is not legal"));
        return;
    }
    // The address is not tested because it is not written.
    if (!fitsTextField(name) || !fitsTextField(user) || !fitsTextField(password)
        || !fitsTextField(group)) {
        ui->m_lblTextInfo->setText(tr("The Device information is too long, please confirm"));
        return;
    }

    // The old row carries only the serial number. The new row copies it and adds the id and the
    // edited fields, and the column mask limits the write to those fields.
    DeviceDbRow oldRow{};
    copyToField(oldRow.sn, m_device->serialNumber);
    DeviceDbRow newRow = oldRow;
    newRow.id = m_device->dbId;
    copyToField(newRow.name, name.toUtf8());
    copyToField(newRow.user, user.toUtf8());
    copyToField(newRow.pwd, password.toUtf8());
    copyToField(newRow.dev_group, group.toUtf8());
    newRow.video_port = port;
    // Only the edited columns: the stored status, play status and log-in
    // port keep their values.
    const int result
            = cms_db_modifyDeviceColumns(g_loginUser,
                                         &oldRow,
                                         &newRow,
                                         0,
                                         DeviceColumnName | DeviceColumnUser | DeviceColumnPwd
                                                 | DeviceColumnGroup | DeviceColumnVideoPort);
    // Either a nonzero return from the call or a nonzero storeResult in the row counts as a
    // refusal; the call's own code is reported first.
    if (result != 0 || newRow.storeResult != 0) {
        writeLog(0,
                 "cms_db_modifyDevice return error code=%d",
                 result ? result : newRow.storeResult);
        ui->m_lblTextInfo->setText(storeRefusalText(tr("Save failed, the device was not changed"),
                                                    result ? result : newRow.storeResult));
        return;
    }
    // The copy changes only after the store has taken the values, and the fit tests above
    // guarantee each text fits its field.
    copyToField(m_device->name, name.toUtf8());
    copyToField(m_device->password, password.toUtf8());
    copyToField(m_device->user, user.toUtf8());
    copyToField(m_device->group, group.toUtf8());
    m_device->streamPort = port;
    accept();
}

void EditClientDevDlg::onbtnCancleClicked()
{
    ui->m_lblTextInfo->clear();
    reject();
}

void EditClientDevDlg::onbtnCloseclicked()
{
    ui->m_lblTextInfo->clear();
    // Closes the window and also rejects, so exec() returns a rejection.
    close();
    reject();
}
