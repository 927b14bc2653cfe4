/*
 * The network page of the settings dialog. parseLANConfig fills the address fields, the DHCP box
 * and the cloud fields from a flat LAN reply and marks the page read. onSaveBtnClicked checks the
 * entries and sends all of them back, including the raw Login text kept from the reply. The cloud
 * password dialog is a child made here: CloudConfig replies reach it through parseCloudConfig, and
 * its two signals are connected to the page's cloudPasswordRead and cloudConfigRead.
 * clearForDevice empties both parts, a failed reply empties only the part it belongs to, and a
 * filter on the parent resets the dialog when the parent hides.
 */
#include "nvrconfig/QSysCnfEthernetSetting.h"

#include "common/Ipv4Text.h"
#include "devconfig/DeviceConfigCmd.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrPageLook.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QEthernetCloudPwSet.h"
#include "ui_QSysCnfEthernetSetting.h"
#include "widgets/TextFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace {

// Four decimal parts 0-255 without leading zeros; a text being typed may
// stop anywhere on the way.
const char kAddressPattern[]
        = "^(0|[1-9]\\d?|1\\d\\d|2[0-4]\\d|25[0-5])(\\.(0|[1-9]\\d?|1\\d\\d|2[0-4]\\d|25[0-5])){3}$";

} // namespace

QSysCnfEthernetSetting::QSysCnfEthernetSetting(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , ui(std::make_unique<Ui::QSysCnfEthernetSetting>())
    , m_item(item)
{
    ui->setupUi(this);
    // Created before any reply can arrive, so parseCloudConfig and the event filter always have a
    // dialog to use.
    m_cloudPwDlg = new QEthernetCloudPwSet(host, this);
    connect(m_cloudPwDlg,
            &QEthernetCloudPwSet::passwordRead,
            this,
            &QSysCnfEthernetSetting::cloudPasswordRead);
    connect(m_cloudPwDlg,
            &QEthernetCloudPwSet::replyRead,
            this,
            &QSysCnfEthernetSetting::cloudConfigRead);
    // Index 0 is Disable and 1 is Enable. CmbBoxVAutoGetIP, checkEntries and lanConfigText all
    // rely on this order.
    ui->m_cbxAutoGetIP->addItem(tr("Disable"));
    ui->m_cbxAutoGetIP->addItem(tr("Enable"));
    ui->m_cbxAutoGetIP->setCurrentIndex(0);
    ui->m_SplitLine->setText(QString());
    ui->m_lineEditCloudID->setReadOnly(true);
    ui->m_lineEditCloudState->setReadOnly(true);
    for (QLabel *caption : {ui->m_labelAutoGetIP,
                            ui->m_labelIPAddress,
                            ui->m_labelSubnetMask,
                            ui->m_labelGateway,
                            ui->m_labelMacAddress,
                            ui->m_labelFirstDNS,
                            ui->m_labelSecondDNS,
                            ui->m_labelCloudID,
                            ui->m_labelCloudState})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(ui->m_btnSave, SIGNAL(clicked()), this, SLOT(onSaveBtnClicked()));
    connect(ui->m_btnCloudPwSet, SIGNAL(clicked()), this, SLOT(onCloudPwSetBtnClicked()));
    // Disabled for editing, but its text is still sent on save as the reply gave it.
    ui->m_lineEditMacAddress->setEnabled(false);
    ui->m_lineEditCloudID->setEnabled(false);
    ui->m_lineEditCloudState->setEnabled(false);
    // Each validator is owned by its field. A partly typed address is still accepted while typing,
    // so checkEntries tests each field again with parseIpv4.
    for (QLineEdit *edit : {ui->m_lineEditIPAddress,
                            ui->m_lineEditSubnetMask,
                            ui->m_lineEditGateway,
                            ui->m_lineEditFirstDNS,
                            ui->m_lineEditSecondDNS})
        edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString::fromLatin1(kAddressPattern)), edit));
    // The int argument is dropped by the slot. The signal also fires on the setCurrentIndex calls
    // made in parseLANConfig and clearAddressFields when the index changes.
    connect(ui->m_cbxAutoGetIP, SIGNAL(currentIndexChanged(int)), this, SLOT(CmbBoxVAutoGetIP()));
    ui->m_btnCloudPwSet->hide();
    // Lets eventFilter see the parent's Hide event.
    parent->installEventFilter(this);
}

QSysCnfEthernetSetting::~QSysCnfEthernetSetting() = default;

void QSysCnfEthernetSetting::layoutWidgets()
{
    const struct
    {
        QWidget *caption;
        QWidget *field;
    } rows[] = {{ui->m_labelAutoGetIP, ui->m_cbxAutoGetIP},
                {ui->m_labelIPAddress, ui->m_lineEditIPAddress},
                {ui->m_labelSubnetMask, ui->m_lineEditSubnetMask},
                {ui->m_labelGateway, ui->m_lineEditGateway},
                {ui->m_labelMacAddress, ui->m_lineEditMacAddress},
                {ui->m_labelFirstDNS, ui->m_lineEditFirstDNS},
                {ui->m_labelSecondDNS, ui->m_lineEditSecondDNS},
                {ui->m_labelCloudID, ui->m_lineEditCloudID},
                {ui->m_labelCloudState, ui->m_lineEditCloudState}};
    // The captions end where they always did and reach as far left as the
    // longest of them needs in the language shown (Turkish "Cihaz Bulut
    // Kimliği" is wider than the 96 px English needs), in the page's font.
    int captionWidth = 96;
    // Worked example: if the widest caption measures 150 px, the width becomes 152 and the
    // captions start at x 94. The floor of 96 puts them at x 150, and the cap of 196 never takes
    // them left of x 50.
    for (const auto &r : rows)
        captionWidth = qMax(captionWidth, TextFit::width(r.caption) + 2);
    captionWidth = qMin(captionWidth, 196);
    int y = 50;
    // Nine rows 32 px apart from y 50; the last ends at y 328, above the split line at y 348.
    for (const auto &r : rows) {
        r.caption->setGeometry(246 - captionWidth, y, captionWidth, 22);
        r.field->setGeometry(261, y, 220, 22);
        y += 32;
    }
    NvrPageLook::fillGrey(ui->m_SplitLine);
    ui->m_SplitLine->setGeometry(50, 348, 600, 1);
    // Save starts at the cloud state field's right edge, x 480.
    ui->m_btnSave->setGeometry(ui->m_lineEditCloudState->geometry().right(), 358, 75, 23);
    TextFit::fitAll(this);
}

void QSysCnfEthernetSetting::clearForDevice()
{
    // clearAddressFields also drops m_login and the read flag, so a save needs a new LAN reply.
    clearAddressFields();
    m_cloudPwDlg->reset();
}

void QSysCnfEthernetSetting::replyFailed(int replyType)
{
    // A failed cloud reply leaves the LAN fields alone; any other failed type clears the address
    // part and leaves the password dialog alone.
    if (replyType == CMD_NVR_CLOUD_CONFIG)
        m_cloudPwDlg->forgetReply();
    else
        clearAddressFields();
}

void QSysCnfEthernetSetting::clearAddressFields()
{
    // Without this, a save could send the previous recorder's Login text.
    m_login.clear();
    m_replyRead = false;
    ui->m_cbxAutoGetIP->setCurrentIndex(0);
    // Called directly as well, because setCurrentIndex(0) emits no change when the box is already
    // at 0.
    setAddressFieldsEnabled(true);
    for (QLineEdit *edit : {ui->m_lineEditIPAddress,
                            ui->m_lineEditSubnetMask,
                            ui->m_lineEditGateway,
                            ui->m_lineEditMacAddress,
                            ui->m_lineEditFirstDNS,
                            ui->m_lineEditSecondDNS,
                            ui->m_lineEditCloudID,
                            ui->m_lineEditCloudState})
        edit->clear();
    ui->m_lblTextInfo->clear();
    enableSaving(ui->m_btnSave, m_replyRead);
}

bool QSysCnfEthernetSetting::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog closing wipes the cloud password; the dialog that shows it
    // forgets it too.
    if (watched == parentWidget() && event->type() == QEvent::Hide)
        m_cloudPwDlg->reset();
    // The event is only watched; it still reaches the parent.
    return QWidget::eventFilter(watched, event);
}

void QSysCnfEthernetSetting::setAddressFieldsEnabled(bool enabled)
{
    for (QLineEdit *edit : {ui->m_lineEditIPAddress,
                            ui->m_lineEditSubnetMask,
                            ui->m_lineEditGateway,
                            ui->m_lineEditFirstDNS,
                            ui->m_lineEditSecondDNS})
        edit->setEnabled(enabled);
}

void QSysCnfEthernetSetting::CmbBoxVAutoGetIP()
{
    const int index = ui->m_cbxAutoGetIP->currentIndex();
    // Any other index, such as -1 for an empty box, leaves the fields as they are.
    if (index == 0)
        setAddressFieldsEnabled(true);
    else if (index == 1)
        setAddressFieldsEnabled(false);
}

int QSysCnfEthernetSetting::parseLANConfig(const char *xml)
{
    // The tip is cleared even when the reply is then ignored.
    ui->m_lblTextInfo->clear();
    if (!m_host->currentDevice())
        return -1;
    NvrXmlElement e;
    if (!NvrReplyReader::readFlat(xml, &e))
        return -1;
    for (const auto &a : e.attributes) {
        const std::string &name = a.first;
        const QString value = QString::fromUtf8(a.second.c_str());
        if (name == "MacAddress") {
            ui->m_lineEditMacAddress->setText(value);
        } else if (name == "DHCP") {
            // Only the exact text "1" counts as on; "2" or "01" turns DHCP off.
            const bool on = a.second == "1";
            ui->m_cbxAutoGetIP->setCurrentIndex(on ? 1 : 0);
            // Set here too, because currentIndexChanged does not fire when the box already shows
            // this index.
            setAddressFieldsEnabled(!on);
        } else if (name == "IPAddress") {
            ui->m_lineEditIPAddress->setText(value);
        } else if (name == "Netmask") {
            ui->m_lineEditSubnetMask->setText(value);
        } else if (name == "Gateway") {
            ui->m_lineEditGateway->setText(value);
        } else if (name == "DNS1") {
            ui->m_lineEditFirstDNS->setText(value);
        } else if (name == "DNS2") {
            ui->m_lineEditSecondDNS->setText(value);
        } else if (name == "Login") {
            // Kept as the raw text, so lanConfigText sends back exactly what was read, whatever
            // the state number is.
            m_login = QByteArray::fromStdString(a.second);
            const int state = NvrReplyReader::leadingInt(a.second);
            // Other state values leave the field's earlier text in place.
            if (state == 1)
                ui->m_lineEditCloudState->setText(tr("Online"));
            else if (state == 0)
                ui->m_lineEditCloudState->setText(tr("Offline"));
        } else if (name == "CloundID") {
            // Matched under this exact name, which lanConfigText also uses when sending.
            ui->m_lineEditCloudID->setText(value);
        }
    }
    // Set even if some attributes were missing; missing fields keep their earlier text.
    m_replyRead = true;
    enableSaving(ui->m_btnSave, m_replyRead);
    return 0;
}

int QSysCnfEthernetSetting::parseCloudConfig(const char *xml)
{
    // Returns -1 when there is no dialog, the same as an ignored reply.
    return m_cloudPwDlg ? m_cloudPwDlg->parseCloudConfig(xml) : -1;
}

bool QSysCnfEthernetSetting::isValidAddress(const QString &text)
{
    // Only a failure writes the tip; a pass leaves it as it was.
    if (parseIpv4(text))
        return true;
    ui->m_lblTextInfo->setText(tr("Input is not legal"));
    return false;
}

bool QSysCnfEthernetSetting::checkEntries()
{
    const QString address = ui->m_lineEditIPAddress->text();
    const QString mask = ui->m_lineEditSubnetMask->text();
    const QString gateway = ui->m_lineEditGateway->text();
    QLabel *info = ui->m_lblTextInfo;
    // The checks run in order, and the first one that fails sets the tip and stops.
    if (address.isEmpty()) {
        info->setText(tr("The IP address can not be empty"));
        return false;
    }
    if (mask.isEmpty()) {
        info->setText(tr("The Subnet mask can not be empty"));
        return false;
    }
    if (gateway.isEmpty()) {
        info->setText(tr("The Gateway can not be empty"));
        return false;
    }
    // A plain text comparison, done before the texts are parsed.
    if (address == gateway) {
        info->setText(tr("The IP address is the same as the gateway"));
        return false;
    }
    if (!isValidAddress(address) || !isValidAddress(mask) || !isValidAddress(gateway))
        return false;
    // The DNS fields are checked only while DHCP is off; with DHCP on they are sent as they stand.
    if (ui->m_cbxAutoGetIP->currentIndex() == 0) {
        if (ui->m_lineEditFirstDNS->text().isEmpty()) {
            info->setText(tr("The Primary DNS can not be empty"));
            return false;
        }
        if (!isValidAddress(ui->m_lineEditFirstDNS->text()))
            return false;
        if (ui->m_lineEditSecondDNS->text().isEmpty()) {
            info->setText(tr("The Secondary DNS can not be empty"));
            return false;
        }
        if (!isValidAddress(ui->m_lineEditSecondDNS->text()))
            return false;
    }
    // All three texts have already passed isValidAddress, so these parses succeed.
    quint32 a = 0, m = 0, g = 0;
    parseIpv4(address, &a);
    parseIpv4(mask, &m);
    parseIpv4(gateway, &g);
    if (!isContiguousMask(m)) {
        info->setText(tr("Input is not legal"));
        return false;
    }
    if ((a & m) != (g & m)) {
        info->setText(tr("IP and Subnet mask is inconsistent,now use old settings!"));
        return false;
    }
    const quint32 host = a & ~m;
    if (host == 0 || host == ~m) {
        info->setText(tr("IP address is invalid"));
        return false;
    }
    return true;
}

QByteArray QSysCnfEthernetSetting::lanConfigText() const
{
    // DHCP is "1" for any index other than 0. The MAC address and cloud ID are sent as read, since
    // neither can be edited.
    return NvrRequestText::flat("LANConfig",
                                {{"DHCP", ui->m_cbxAutoGetIP->currentIndex() != 0 ? "1" : "0"},
                                 {"IPAddress", ui->m_lineEditIPAddress->text().toUtf8()},
                                 {"Netmask", ui->m_lineEditSubnetMask->text().toUtf8()},
                                 {"Gateway", ui->m_lineEditGateway->text().toUtf8()},
                                 {"MacAddress", ui->m_lineEditMacAddress->text().toUtf8()},
                                 {"DNS1", ui->m_lineEditFirstDNS->text().toUtf8()},
                                 {"DNS2", ui->m_lineEditSecondDNS->text().toUtf8()},
                                 {"Login", m_login},
                                 {"CloundID", ui->m_lineEditCloudID->text().toUtf8()}},
                                NvrRequestText::Close::BareLf);
}

void QSysCnfEthernetSetting::onSaveBtnClicked()
{
    if (!maySave(m_replyRead, tr("Hint"), tr("Please Login Device First!")))
        return;
    if (!checkEntries())
        return;
    // The same handle is used for the send and for expect, so the result box waits for this
    // recorder's answer.
    const int handle = m_host->currentLoginHandle();
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            handle, CMD_NVR_SET_LAN_CONFIG, lanConfigText().constData());
    // QPointer turns the label into null if it is destroyed before the answer comes, and the
    // callback checks for that before clearing.
    QPointer<QLabel> info(ui->m_lblTextInfo);
    m_host->resultBox()->expect(handle,
                                CMD_NVR_SET_LAN_CONFIG,
                                result,
                                {tr("Hint"), tr("Config Success"), tr("Config Fail")},
                                [info](bool accepted) {
                                    // The tip is cleared only on acceptance; a failure leaves it
                                    // showing.
                                    if (accepted && info)
                                        info->clear();
                                });
}

void QSysCnfEthernetSetting::onCloudPwSetBtnClicked()
{
    // A logged-in recorder is enough here: the dialog can open before any LAN reply has been read.
    if (!m_host->hasLoggedInDevice()) {
        m_host->resultBox()->show(tr("Hint"), tr("Please Login Device First!"));
        return;
    }
    if (!m_cloudPwDlg)
        return;
    // The request is sent before the dialog is shown. Its answer comes back through
    // parseCloudConfig, and awaitReply handles a failure.
    const int result = DeviceConfigCmd::instance()->getZKLocDVRConfig(m_host->currentLoginHandle(),
                                                                      CMD_NVR_CLOUD_CONFIG);
    // A refused or unreadable password is said on the page, as its other replies are.
    awaitReply(CMD_NVR_CLOUD_CONFIG, result);
    m_cloudPwDlg->setTip(tr(
            "The length is 8-16 characters,\nMust contain numbers, letters (can not use special symbols)"));
    const QRect screen
            = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect();
    // Centred on the primary screen.
    m_cloudPwDlg->move((screen.width() - m_cloudPwDlg->width()) / 2,
                       (screen.height() - m_cloudPwDlg->height()) / 2);
    // Shown without modality; the page stays usable behind it.
    m_cloudPwDlg->show();
}
