/*
 * Shows a read-only network status page built from the shared RemoteConfigData cache: wired
 * settings, wireless settings when the camera reports them, and the cloud log-in state with the
 * cloud id. The page's widgets are created lazily by the first onRefreshUI, and each later refresh
 * rewrites every label from the cache. The pairing link is rebuilt from the cloud id, account name
 * and cloud password on each refresh, and it is drawn as a QR code only after the operator
 * confirms through onShowPairingCodeClicked. The Enable button raises the m_openCloudRequested
 * flag on the parent dialog, which NW_Ptz_Widget::onRefreshUI reads and resets.
 */
#include "remotecfg/NW_NetWorkStatus_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/RemoteConfigOptions.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "widgets/CloudLoginCode.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Converts a cache string into a QString, reading its bytes as UTF-8.
QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

NW_NetWorkStatus_Widget::NW_NetWorkStatus_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
    , m_parentDialog(qobject_cast<RemoteConfigSetting *>(parent))
{
    qCDebug(lcRemoteCfg, "vrk NW_NetWorkStatus_Widget 0");
}

NW_NetWorkStatus_Widget::~NW_NetWorkStatus_Widget() = default;

void NW_NetWorkStatus_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "NW_NetWorkStatus_Widget getRemoteConfigCmd=");
    // The handle is kept because onRefreshUI uses it later to look up this camera's capabilities.
    m_loginHandle = loginHandle;
    requestControl(CMD_CTRL_NETWORK_STATUS);
}

int NW_NetWorkStatus_Widget::setDevCapability(const DevCapability *capability)
{
    // The flags are read from the capability map at refresh time.
    return capability ? 0 : -1;
}

void NW_NetWorkStatus_Widget::initUI()
{
    // The QR label and the pairing button are added to the same cell (row 0, column 2, spanning 7
    // rows and 2 columns), so only one of them may be visible at a time. onShowPairingCodeClicked
    // hides the button before it draws the code.
    ConfigGroup wired = makeConfigGroup(this, tr("Wired Net"), 550, 220);
    m_wiredBox = wired.box;
    wired.grid->setVerticalSpacing(10);
    const QString wiredCaptions[] = {tr("MAC Address"),
                                     tr("IP Type"),
                                     tr("IP Address"),
                                     tr("Gateway"),
                                     tr("Net Mask"),
                                     tr("DNS1"),
                                     tr("DNS2")};
    int row = 0;
    // m_wiredValues ends up with seven labels in caption order, and onRefreshUI fills them by
    // fixed index 0 to 6, so the order here and there must match.
    for (const QString &caption : wiredCaptions) {
        wired.grid->addWidget(new QLabel(caption, m_wiredBox), row, 0);
        auto *value = new QLabel(m_wiredBox);
        wired.grid->addWidget(value, row, 1);
        m_wiredValues << value;
        ++row;
    }
    m_qrLabel = new QLabel(m_wiredBox);
    m_qrLabel->setObjectName(QStringLiteral("qrCode"));
    m_qrLabel->setFixedSize(150, 150);
    m_qrLabel->hide(); // until a code is drawn
    wired.grid->addWidget(m_qrLabel, 0, 2, 7, 2, Qt::AlignCenter);
    m_pairingButton = makeSkinButton(m_wiredBox, tr("Show Pairing Code"), 170, 23);
    m_pairingButton->setObjectName(QStringLiteral("showPairingCode"));
    m_pairingButton->hide(); // until there is a code to show
    wired.grid->addWidget(m_pairingButton, 0, 2, 7, 2, Qt::AlignCenter);

    initWirelessUI();

    ConfigGroup cloud = makeConfigGroup(this, tr("Cloud Login Status"), 550, 100);
    m_cloudBox = cloud.box;
    // The label shows "0" until the first refresh replaces it with Online or Offline.
    m_loginStatusLabel = new QLabel(tr("0"), m_cloudBox);
    m_cloudIdLabel = new QLabel(m_cloudBox);
    m_enableButton = makeSkinButton(m_cloudBox, tr("Enable"));
    m_enableButton->setObjectName(QStringLiteral("enableCloud"));
    m_enableButton->hide();
    m_copyButton = makeSkinButton(m_cloudBox, tr("Copy"));
    m_copyButton->setObjectName(QStringLiteral("copyCloudId"));
    cloud.grid->addWidget(new QLabel(tr("Login Status"), m_cloudBox), 0, 0);
    cloud.grid->addWidget(m_loginStatusLabel, 0, 1);
    cloud.grid->addWidget(m_enableButton, 0, 2);
    // The empty labels in column 3 fill the grid's last column beside the buttons.
    cloud.grid->addWidget(new QLabel(QString(), m_cloudBox), 0, 3);
    cloud.grid->addWidget(new QLabel(tr("Device Cloud ID"), m_cloudBox), 1, 0);
    cloud.grid->addWidget(m_cloudIdLabel, 1, 1);
    cloud.grid->addWidget(m_copyButton, 1, 2);
    cloud.grid->addWidget(new QLabel(QString(), m_cloudBox), 1, 3);

    QVBoxLayout *layout = layOutConfigPage(this, {m_wiredBox, m_wirelessBox, m_cloudBox});
    layout->insertSpacing(2, 20); // the cloud box stands apart

    connect(m_enableButton,
            &QPushButton::clicked,
            this,
            &NW_NetWorkStatus_Widget::onOpenCloudClicked);
    connect(m_copyButton, &QPushButton::clicked, this, &NW_NetWorkStatus_Widget::onCopyBtnClicked);
    connect(m_pairingButton,
            &QPushButton::clicked,
            this,
            &NW_NetWorkStatus_Widget::onShowPairingCodeClicked);
}

void NW_NetWorkStatus_Widget::initWirelessUI()
{
    ConfigGroup wireless = makeConfigGroup(this, tr("Wireless Net"), 550, 380);
    m_wirelessBox = wireless.box;
    const QString captions[] = {tr("MAC Address"),
                                tr("IP Address"),
                                tr("Gateway"),
                                tr("Net Mask"),
                                tr("ESSID"),
                                tr("Connection Mode"),
                                tr("Bit Rate"),
                                tr("Frequency"),
                                tr("Access Point"),
                                tr("Encryption Type"),
                                tr("Connection Quality"),
                                tr("Signal Intensity"),
                                tr("Signal Noise")};
    int row = 0;
    // Each row gets an empty filler label across columns 2 and 3. The value labels go into
    // m_wirelessValues in this caption order, which must match the order of the values array in
    // onRefreshUI.
    for (const QString &caption : captions) {
        wireless.grid->addWidget(new QLabel(caption, m_wirelessBox), row, 0);
        auto *value = new QLabel(m_wirelessBox);
        wireless.grid->addWidget(value, row, 1);
        wireless.grid->addWidget(new QLabel(QString(), m_wirelessBox), row, 2, 1, 2);
        m_wirelessValues << value;
        ++row;
    }
    // The box stays hidden until a refresh finds m_hasWirelessNetwork set.
    m_wirelessBox->hide();
}

void NW_NetWorkStatus_Widget::onRefreshUI()
{
    const RemoteConfigData *cache = RemoteConfigData::instance();
    const LanConfigBlock &lan = cache->lan;
    const NetworkStatusBlock &status = cache->networkStatus;
    const P2PConfigBlock &p2p = cache->p2p;
    // The widgets are built on the first refresh rather than in the constructor.
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }

    // Any link or code from an earlier refresh is dropped first, so the code is never left on
    // screen across refreshes.
    hidePairingCode();
    DevCapability capability;
    // A pairing link is made only when the capability entry for m_loginHandle is found and
    // no_qr_code is false. Even then, it also needs a non-empty cloud id, plus a non-empty P2P
    // password when the camera uses a cloud password. For example, with cloudPasswordEnabled true
    // and an empty password, no link is made and the button stays hidden.
    if (DevCapabilityMap::instance()->find(m_loginHandle, &capability) && !capability.no_qr_code) {
        const bool wanted
                = !status.m_ID_CLOUD.empty()
                  && (!capability.cloudPasswordEnabled || !p2p.m_Passwd_P2PConfig.empty());
        if (wanted)
            makeAppQrCode(
                    QByteArray::fromStdString(RemoteConfigData::deviceBytes(status.m_ID_CLOUD)),
                    QByteArray::fromStdString(
                            RemoteConfigData::deviceBytes(p2p.m_Passwd_P2PConfig)));
    }

    m_wiredValues[0]->setText(text(lan.m_MacAddress_LANConfig));
    // Only the exact value "STATIC" is translated; any other mode, such as a DHCP value, is shown
    // as it arrives.
    m_wiredValues[1]->setText(lan.m_DHCP_LANConfig == "STATIC" ? tr("Static IP")
                                                               : text(lan.m_DHCP_LANConfig));
    m_wiredValues[2]->setText(text(lan.m_IPAddress_LANConfig));
    m_wiredValues[3]->setText(text(lan.m_Gateway_LANConfig));
    m_wiredValues[4]->setText(text(lan.m_Netmask_LANConfig));
    m_wiredValues[5]->setText(text(lan.m_DNS1_LANConfig));
    m_wiredValues[6]->setText(text(lan.m_DNS2_LANConfig));

    const bool online = decimalValue(status.m_LoginStatus_CLOUD) == 1;
    m_loginStatusLabel->setText(online ? tr("Online") : tr("Offline"));
    m_cloudIdLabel->setText(displayCloudId(text(status.m_ID_CLOUD), cloudIdSuffix()));
    m_copyButton->setVisible(!status.m_ID_CLOUD.empty());
    // The Enable button's visibility changes only when the camera has a cloud or is online and the
    // dialog holds page id 105. It is then shown exactly when the P2P enable value parses to 0.
    if ((status.m_hasCloud || online) && m_parentDialog && m_parentDialog->page(105))
        m_enableButton->setVisible(decimalValue(p2p.m_Enable_P2PConfig) == 0);

    if (status.m_hasWirelessNetwork) {
        const std::string *values[] = {&status.m_MacAddress_WIRELESS_NETWORK,
                                       &status.m_IPAddress_WIRELESS_NETWORK,
                                       &status.m_Gateway_WIRELESS_NETWORK,
                                       &status.m_Netmask_WIRELESS_NETWORK,
                                       &status.m_ESSID_WIRELESS_NETWORK,
                                       &status.m_OperationMode_WIRELESS_NETWORK,
                                       &status.m_Bitrate_WIRELESS_NETWORK,
                                       &status.m_Frequency_WIRELESS_NETWORK,
                                       &status.m_AccessPoint_WIRELESS_NETWORK,
                                       &status.m_EncrptType_WIRELESS_NETWORK,
                                       &status.m_LinkQuality_WIRELESS_NETWORK,
                                       &status.m_SignalLevel_WIRELESS_NETWORK,
                                       &status.m_Noise_WIRELESS_NETWORK};
        // The loop runs over the 13 labels, matching the 13 pointers in values. Indexes 11 and 12
        // (signal intensity and noise) get a unit, so for example "-60" is shown as "-60 dB".
        for (int i = 0; i < m_wirelessValues.size(); ++i)
            m_wirelessValues[i]->setText(text(*values[i])
                                         + (i >= 11 ? QStringLiteral(" dB") : QString()));
        m_wirelessBox->show();
    }
}

QString NW_NetWorkStatus_Widget::displayCloudId(const QString &id, const QString &suffix)
{
    // The id is cut at the first occurrence of the suffix, but only when that occurrence is past
    // position 0. For example, with suffix "@x", "AB12@x" gives "AB12". An id starting with "@x",
    // or one without it (indexOf returns -1), comes back whole.
    if (suffix.isEmpty())
        return id;
    const int at = id.indexOf(suffix);
    return at > 0 ? id.left(at) : id;
}

QByteArray NW_NetWorkStatus_Widget::encodeCloudLogin(const QByteArray &cloudId,
                                                     const QByteArray &user,
                                                     const QByteArray &password)
{
    // The global scope qualifier is needed because the unqualified name would resolve to this
    // static member and call itself.
    return ::encodeCloudLogin(cloudId, user, password);
}

QByteArray NW_NetWorkStatus_Widget::appDownloadAddress(const QString &format,
                                                       const QByteArray &code)
{
    // The global scope qualifier selects the free function of the same name rather than this
    // static member.
    return ::appDownloadAddress(format, code);
}

void NW_NetWorkStatus_Widget::makeAppQrCode(const QByteArray &cloudId,
                                            const QByteArray &cloudPassword)
{
    // No address set: the pairing link would lead nowhere, and the camera's
    // cloud log-in is not put on screen.
    hidePairingCode();
    // The link chains the scrambled "user:password@id" code into the app-download address. When
    // either step returns empty, m_pairingLink is empty and the button stays hidden.
    m_pairingLink
            = appDownloadAddress(appDownloadAddressFormat(),
                                 encodeCloudLogin(cloudId, cloudAccountName(), cloudPassword));
    m_pairingButton->setVisible(!m_pairingLink.isEmpty());
}

void NW_NetWorkStatus_Widget::hidePairingCode()
{
    // The link's bytes are zeroed before it is cleared. The label's pixmap is dropped as well, so
    // no earlier code remains drawn.
    m_pairingLink.fill('\0');
    m_pairingLink.clear();
    m_qrLabel->clear();
    m_qrLabel->hide();
    m_pairingButton->hide();
}

void NW_NetWorkStatus_Widget::onShowPairingCodeClicked()
{
    // An empty link means nothing was offered, so there is nothing to draw.
    if (m_pairingLink.isEmpty())
        return;
    if (!askConfigQuestion(
                this,
                tr("Hint"),
                tr("The pairing code holds the camera's cloud log-in: anyone who scans it can "
                   "reach the camera. Show it?")))
        return;
    // The button is hidden first because the QR label shares its grid cell.
    m_pairingButton->hide();
    showQrCode(QString::fromUtf8(m_pairingLink));
}

void NW_NetWorkStatus_Widget::showQrCode(const QString &text)
{
    // The code is painted at the label's fixed 150 by 150 size. If painting fails, the label stays
    // hidden; since the button is already hidden, neither shows until the next refresh.
    const QImage image = paintQrCode(text.toUtf8(), m_qrLabel->size());
    if (image.isNull()) {
        m_qrLabel->hide();
        return;
    }
    m_qrLabel->setPixmap(QPixmap::fromImage(image));
    m_qrLabel->show();
}

void NW_NetWorkStatus_Widget::onCopyBtnClicked()
{
    // The id is read from the cache rather than from the label, then stripped of the suffix the
    // same way the label shows it.
    const QString id = text(RemoteConfigData::instance()->networkStatus.m_ID_CLOUD);
    if (id.isEmpty())
        return;
    QApplication::clipboard()->setText(displayCloudId(id, cloudIdSuffix()), QClipboard::Clipboard);
    showConfigMessage(this, QString(), tr("Cloud ID has been copied to clipboard."));
}

void NW_NetWorkStatus_Widget::onOpenCloudClicked()
{
    // The request is dropped when there is no dialog or no page id 105. If selectPage fails, the
    // flag is not set.
    if (!m_parentDialog || !m_parentDialog->page(105))
        return;
    // The entry is found by the page's id, wherever it stands in the tree.
    if (!m_parentDialog->selectPage(105))
        return;
    // NW_Ptz_Widget::onRefreshUI reads and resets this flag, then switches cloud log-in on.
    m_parentDialog->m_openCloudRequested = true;
}
