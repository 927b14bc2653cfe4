/*
 * Dialog that adds one client device typed in by hand. addDevice checks the fields in turn and
 * stops at the first failure, leaving its reason on the message line. A device that passes is
 * built as the only entry of an added-devices record and stored for g_loginUser. The parent page's
 * tables are then updated and the record is posted to eventReceiver(). The OK slot accepts only
 * when addDevice returns 0; the close and cancel slots reject.
 */
#include "devmgmt/AddClientDevDlg.h"

#include "common/DeviceKey.h"
#include "common/Ipv4Text.h"
#include "common/StoreResult.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/ClientRegistry.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/DialogInput.h"
#include "store/CmsDb.h"
#include "ui_AddClientDevDlg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstring>

AddClientDevDlg::AddClientDevDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::AddClientDevDlg>())
{
    ui->setupUi(this);
    // Items carry their key: what is stored never depends on the language.
    ui->m_DevTypeCmbBox->addItem(tr("IPC"), QStringLiteral("IPC"));
    ui->m_DevTypeCmbBox->addItem(tr("NVR"), QStringLiteral("NVR"));
    ui->m_DevTypeCmbBox->setCurrentIndex(0);
    ui->m_GroupCmbBox->addItem(tr("Default"), QStringLiteral("Default"));
    ui->m_GroupCmbBox->setCurrentIndex(0);
    // The validators limit what can be typed; addDevice still runs its own checks on the texts.
    ui->m_IPlineEdit->setValidator(newIpv4Validator(this));
    ui->m_UserNamelineEdit->setValidator(newNoIdeographValidator(this));
    ui->m_PassWdlineEdit->setValidator(newNoIdeographValidator(this));
    // This counts characters, while fitsTextField in addDevice checks the encoded text, which can
    // be longer than 31 bytes in UTF-8.
    ui->m_UserNamelineEdit->setMaxLength(31);
    ui->m_PassWdlineEdit->setMaxLength(31);
    ui->m_PassWdlineEdit->setEchoMode(QLineEdit::Password);
    styleCloseButton(ui->m_btnClose);
    // String-based connections are resolved by name at run time, so the slot names must match the
    // declared private slots exactly.
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    connect(ui->m_OKBtn, SIGNAL(clicked()), this, SLOT(onbtnOkClicked()));
    connect(ui->m_CancelBtn, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
}

AddClientDevDlg::~AddClientDevDlg() = default;

// A linear lookup in the table below with a case-sensitive strcmp: "NVR" gives RecorderByAddress,
// but "nvr", null or any unlisted text gives SingleByAddress.
DeviceKind AddClientDevDlg::kindFromText(const char *text)
{
    static const struct
    {
        const char *text;
        DeviceKind kind;
    } kinds[] = {{"IPC", DeviceKind::SingleByAddress},
                 {"NVR", DeviceKind::RecorderByAddress},
                 {"DVS", DeviceKind::VideoServer},
                 {"Decoder", DeviceKind::Decoder},
                 {"Mdecode", DeviceKind::MobileDecoder}};
    for (const auto &entry : kinds) {
        // A null text is tested on every entry and never matches, so it falls through to the
        // default.
        if (text && std::strcmp(text, entry.text) == 0)
            return entry.kind;
    }
    return DeviceKind::SingleByAddress;
}

bool AddClientDevDlg::isValidAddress(const QString &text)
{
    // Only a failure writes the message line; on success the line keeps whatever text it had.
    if (parseIpv4(text))
        return true;
    ui->m_lblTextInfo->setText(tr("Input is not legal"));
    return false;
}

int AddClientDevDlg::addDevice()
{
    const QString name = ui->m_DevNamelineEdit->text();
    const QString address = ui->m_IPlineEdit->text();
    const QString user = ui->m_UserNamelineEdit->text();
    const QString password = ui->m_PassWdlineEdit->text();
    const QString type = ui->m_DevTypeCmbBox->currentData().toString();
    const QString group = ui->m_GroupCmbBox->currentData().toString();
    // Completeness is checked before format, so a form that is both empty and malformed shows the
    // incomplete-information message.
    if (name.isEmpty() || address.isEmpty() || password.isEmpty() || user.isEmpty()
        || type.isEmpty() || group.isEmpty()) {
        ui->m_lblTextInfo->setText(tr("The Device information is incomplete, please confirm"));
        return -1;
    }
    // The address is tested both as IPv4 and as a device key on its Latin-1 bytes; || stops at the
    // first refusal, so an address that fails the IPv4 parse never reaches isSafeDeviceKey.
    if (!isValidAddress(address) || !isSafeDeviceKey(address.toLatin1().constData()))
        return -1;
    if (!fitsTextField(name) || !fitsTextField(user) || !fitsTextField(password)) {
        ui->m_lblTextInfo->setText(tr("The Device information is too long, please confirm"));
        return -1;
    }
    // When there is no registry the duplicate check is skipped and the store alone decides.
    DeviceManager *devices = clientRegistry();
    if (devices && devices->findDevice(address)) {
        ui->m_lblTextInfo->setText(tr("The device has been added!"));
        m_foundAdded = true;
        close(); // rejects
        return -1;
    }

    // device refers into record, so everything filled in below is what later moves into the event.
    EventAddedDevices record(1);
    DeviceConfig &device = record[0].config;
    // The record is initialised before any field is copied, so fields left untouched keep the
    // values initDevice gives them.
    DeviceManager::initDevice(&device);
    copyToField(device.name, name.toUtf8());
    copyToField(device.address, address.toLatin1());
    copyToField(device.user, user.toUtf8());
    copyToField(device.password, password.toUtf8());
    device.kind = kindFromText(type.toLatin1().constData());
    // "DV_" marks a serial the device has not reported yet.
    const QByteArray serial = "DV_"
                              + QDateTime::currentDateTime()
                                        .toString(QStringLiteral("yyyyMMddhhmmsszzz"))
                                        .toLatin1();
    copyToField(device.serialNumber, serial);
    copyToField(device.group, group.toUtf8());
    device.loginPort = isRecorderKind(device.kind) ? kRecorderLoginPort : kDeviceLoginPort;

    int stored = 0;
    // result is the store call's own code and stored is this device's outcome; both must be 0 for
    // success.
    const int result = clientDeviceStore()->addDevices(g_loginUser, &device, 1, &stored);
    if (result == 0 && stored == kDeviceTextTooLong) {
        ui->m_lblTextInfo->setText(tr("The Device information is too long, please confirm"));
        return -1;
    }
    // result takes precedence in the refusal text: result 0 with stored 3 shows code 3, and result
    // 2 shows 2 whatever stored holds.
    if (result != 0 || stored != 0) {
        ui->m_lblTextInfo->setText(
                storeRefusalText(tr("Add device failure"), result != 0 ? result : stored));
        return -1;
    }
    // If the parent is not the device management page, qobject_cast gives null and no table is
    // touched. The new row is added before the device leaves the searched rows.
    if (auto *page = qobject_cast<DeviceManageWidget *>(parentWidget())) {
        page->addDeviceRow(&device);
        page->removeSearchedRows(&device, 1);
    }
    // The record is moved into the event, so device must not be used after this point. Qt's event
    // queue takes ownership of the posted event.
    if (QObject *receiver = eventReceiver())
        QCoreApplication::postEvent(receiver,
                                    new KorvaneEvent(EVENT_DEVICES_ADDED, std::move(record), 1));
    return 0;
}

void AddClientDevDlg::onbtnOkClicked()
{
    // On -1 the dialog stays open with its message, except for the duplicate address, whose path
    // has already closed it.
    if (addDevice() == 0)
        accept();
}

void AddClientDevDlg::onbtnCloseclicked()
{
    close();
    reject();
}

void AddClientDevDlg::onbtnCancleClicked()
{
    reject();
}
