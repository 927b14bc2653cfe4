/*
 * Edits the network settings of one device found by the LAN search and sends them to the library.
 * setDevice must come first: it stores the caller's record pointer and search index, and fills the
 * five fields from the record's fixed-size texts. On OK, the texts go through checkNetSettings
 * with DNS required. Two lambdas ask the parent page and the client registry whether the address
 * is taken. A failed check puts its text in the info label and leaves the dialog open. Only after
 * the library takes a modified copy is that copy written back to the caller's record and the
 * dialog accepted.
 */
#include "devmgmt/ModifyNetInfoDlg.h"

#include "device/LibraryApi.h"
#include "devmgmt/ClientRegistry.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/DialogInput.h"
#include "devmgmt/NetSettingsCheck.h"
#include "devmgmt/SearchedDevice.h"
#include "ui_ModifyNetInfoDlg.h"
#include "zentrik.h"

#include <cstring>

ModifyNetInfoDlg::ModifyNetInfoDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::ModifyNetInfoDlg>())
{
    ui->setupUi(this);
    styleCloseButton(ui->m_btnClose);
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    connect(ui->m_OKBtn, SIGNAL(clicked()), this, SLOT(onbtnOkClicked()));
    connect(ui->m_CancelBtn, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
    // Each of the five fields gets its own validator from newNoIdeographValidator, parented to
    // this dialog. Whatever they let through is still checked in full on OK.
    for (QLineEdit *edit : {ui->m_IPAddrlineEdit,
                            ui->m_NetmasklineEdit,
                            ui->m_GatewaylineEdit,
                            ui->m_DNS1lineEdit,
                            ui->m_DNS2lineEdit})
        edit->setValidator(newNoIdeographValidator(this));
}

ModifyNetInfoDlg::~ModifyNetInfoDlg() = default;

void ModifyNetInfoDlg::setDevice(SearchDevInfo *record, int searchIndex)
{
    m_record = record;
    m_searchIndex = searchIndex;
    // A null record leaves the fields as they were. OK then only shows a check's message, even an
    // empty one, and never calls the library.
    if (!record)
        return;
    // searchFieldText reads at most the field's size, so a record text that fills its array
    // without a terminator still yields a bounded string.
    ui->m_lblTextTitle->setText(tr("Modify IP-") + searchFieldText(record->ip, sizeof record->ip));
    ui->m_IPAddrlineEdit->setText(searchFieldText(record->ip, sizeof record->ip));
    ui->m_NetmasklineEdit->setText(searchFieldText(record->netmask, sizeof record->netmask));
    ui->m_GatewaylineEdit->setText(searchFieldText(record->gateway, sizeof record->gateway));
    ui->m_DNS1lineEdit->setText(searchFieldText(record->dns1, sizeof record->dns1));
    ui->m_DNS2lineEdit->setText(searchFieldText(record->dns2, sizeof record->dns2));
}

void ModifyNetInfoDlg::onbtnOkClicked()
{
    NetSettingsInput input;
    input.address = ui->m_IPAddrlineEdit->text();
    input.mask = ui->m_NetmasklineEdit->text();
    input.gateway = ui->m_GatewaylineEdit->text();
    input.dns1 = ui->m_DNS1lineEdit->text();
    input.dns2 = ui->m_DNS2lineEdit->text();
    // With any parent other than the device management page, the cast yields null and the in-use
    // test lets every address pass.
    auto *page = qobject_cast<DeviceManageWidget *>(parentWidget());
    const char *ownSerial = m_record ? m_record->serial : nullptr;
    // Another device's row counts; the device's own address may stay.
    const auto inUse = [page, ownSerial](const QString &address) {
        return page && page->isSearchedAddress(address, ownSerial);
    };
    // Two devices at one address: the client would reach only one of them.
    const auto clientUses = [](const QString &address) {
        DeviceManager *devices = clientRegistry();
        // With no registry the check passes; otherwise any added device at the same address fails
        // it.
        return devices && devices->findDevice(address);
    };
    // Passing true makes both DNS texts required and parsed. An empty message means every check
    // passed.
    const QString message = netSettingsMessage(checkNetSettings(input, true, inUse, clientUses));
    if (!message.isEmpty() || !m_record) {
        ui->m_lblTextInfo->setText(message);
        return;
    }
    // The library gets a copy so that a refusal leaves the caller's record untouched. Fields the
    // dialog does not edit, such as the serial, travel unchanged in the copy.
    SearchDevInfo sent = *m_record;
    copyToField(sent.ip, input.address.toUtf8());
    copyToField(sent.netmask, input.mask.toUtf8());
    copyToField(sent.gateway, input.gateway.toUtf8());
    copyToField(sent.dns1, input.dns1.toUtf8());
    copyToField(sent.dns2, input.dns2.toUtf8());
    // The call blocks the GUI thread until the library answers. Any nonzero result counts as a
    // refusal.
    if (zentrikApi().setSearchedDeviceNet(m_searchIndex, &sent) != 0) {
        ui->m_lblTextInfo->setText(tr("Modifying network parameter failure"));
        return; // the caller's copy keeps the settings the device has
    }
    *m_record = sent;
    accept();
}

void ModifyNetInfoDlg::onbtnCancleClicked()
{
    // Clearing the message keeps an old error from showing the next time the dialog opens.
    ui->m_lblTextInfo->clear();
    reject();
}

void ModifyNetInfoDlg::onbtnCloseclicked()
{
    ui->m_lblTextInfo->clear();
    reject();
    close();
}
