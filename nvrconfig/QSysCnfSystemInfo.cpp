/*
 * Fills the recorder information page from flat XML replies and builds, offers and draws the phone
 * app's pairing code. readInfo serves both the 3000 reply and the platform's answer, writes the
 * read-only fields and keeps the cloud id. Once that id is in, updatePairingCode with the cloud
 * password runs makeAppQrCode, then scrambleAccount and appDownloadAddress, then showQrCode.
 * showQrCode only stores the link and shows the button; onShowPairingCodeClicked draws the code
 * after the operator confirms. hideCode zero-fills the link and clears the picture; it runs on a
 * device change, on any failure and when the parent widget hides.
 */
#include "nvrconfig/QSysCnfSystemInfo.h"

#include "common/LogCategories.h"
#include "nvrconfig/NvrConfigOptions.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrPageLook.h"
#include "nvrconfig/NvrReplyReader.h"
#include "ui_QSysCnfSystemInfo.h"
#include "widgets/CloudLoginCode.h"
#include "widgets/TextFit.h"

#include <QEvent>
#include <QPushButton>

#include <cstring>

QSysCnfSystemInfo::QSysCnfSystemInfo(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , ui(std::make_unique<Ui::QSysCnfSystemInfo>())
    , m_item(item)
{
    ui->setupUi(this);
    ui->m_SplitLine1->setText(QString());
    ui->m_SplitLine2->setText(QString());
    NvrPageLook::makeBold(ui->m_labelBaseInfo);
    NvrPageLook::makeBold(ui->m_labelMobilSurveillance);
    NvrPageLook::makeBold(ui->m_labelQRcodeTip);
    // The tip and the picture label stay hidden until a code is actually drawn.
    ui->m_labelQRcodeTip->hide();
    ui->label->hide();
    for (QLabel *caption : {ui->m_labelProductModel,
                            ui->m_labelCloudIDNum,
                            ui->m_labelProductSerialNum,
                            ui->m_labelSoftVersion,
                            ui->m_labelHardVersion,
                            ui->m_labelMoreData,
                            ui->m_labelWeChatKorvane})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QList<QLineEdit *> fields = {ui->m_lineEditProductModel,
                                       ui->m_lineEditCloudIDNum,
                                       ui->m_lineEditProductSerialNum,
                                       ui->m_lineEditSoftVersion,
                                       ui->m_lineEditHardVersion,
                                       ui->m_lineEditMoreData,
                                       ui->m_lineEditWeChatKorvane};
    // The fields are display only: read-only here and also disabled below.
    for (QLineEdit *field : fields)
        field->setReadOnly(true);
    ui->m_lineEditMoreData->setText(NvrConfigOptions::makerWebAddress());
    ui->m_lineEditWeChatKorvane->setText(QStringLiteral("Korvane"));
    for (QLineEdit *field : fields)
        field->setEnabled(false);
    m_showCodeButton = new QPushButton(tr("Show Pairing Code"), this);
    m_showCodeButton->setObjectName(QStringLiteral("m_btnShowPairingCode"));
    m_showCodeButton->hide(); // until there is a code to show
    connect(m_showCodeButton,
            &QPushButton::clicked,
            this,
            &QSysCnfSystemInfo::onShowPairingCodeClicked);
    // Watches the parent so that its Hide event wipes the code. `parent` must not be null.
    parent->installEventFilter(this);
}

QSysCnfSystemInfo::~QSysCnfSystemInfo() = default;

void QSysCnfSystemInfo::layoutWidgets()
{
    ui->m_labelBaseInfo->setGeometry(30, 20, 200, 25);
    NvrPageLook::fillGrey(ui->m_SplitLine1);
    ui->m_SplitLine1->setGeometry(20, 45, 700, 1);
    ui->m_labelProductModel->setGeometry(100, 70, 200, 25);
    ui->m_lineEditProductModel->setGeometry(315, 70, 200, 25);
    ui->m_labelCloudIDNum->setGeometry(100, 101, 200, 25);
    ui->m_lineEditCloudIDNum->setGeometry(315, 101, 200, 25);
    ui->m_labelProductSerialNum->setGeometry(100, 132, 200, 25);
    ui->m_lineEditProductSerialNum->setGeometry(315, 132, 200, 25);
    ui->m_labelSoftVersion->setGeometry(100, 163, 200, 25);
    ui->m_lineEditSoftVersion->setGeometry(315, 163, 200, 25);
    ui->m_labelHardVersion->setGeometry(100, 199, 200, 25);
    ui->m_lineEditHardVersion->setGeometry(315, 194, 200, 25);
    ui->m_labelMoreData->setGeometry(100, 225, 200, 25);
    ui->m_lineEditMoreData->setGeometry(315, 225, 200, 25);
    ui->m_labelWeChatKorvane->setGeometry(20, 256, 280, 25);
    ui->m_lineEditWeChatKorvane->setGeometry(315, 256, 200, 25);
    // The second section's heading below the last row, not over it.
    ui->m_labelMobilSurveillance->setGeometry(30, 290, 300, 25);
    NvrPageLook::fillGrey(ui->m_SplitLine2);
    ui->m_SplitLine2->setGeometry(20, 315, 700, 1);
    ui->m_labelQRcodeTip->setGeometry(20, 350, 300, 50);
    ui->m_labelQRcodeTip->setText(tr("Scan QR code Download APP,\nget the device ID"));
    // The code's square starts 10 px right of the tip and 25 px below the second split line, so it
    // moves with them.
    ui->label->setGeometry(ui->m_labelQRcodeTip->geometry().right() + 10,
                           ui->m_SplitLine2->geometry().bottom() + 25,
                           120,
                           120);
    // Where the code will stand, across its middle.
    m_showCodeButton->setGeometry(
            ui->label->geometry().left(), ui->label->geometry().center().y() - 13, 200, 26);
    // Runs after every geometry is set, so text is fitted to the final sizes.
    TextFit::fitAll(this);
}

void QSysCnfSystemInfo::hideCode()
{
    // Overwrites the link bytes before clear() drops the buffer.
    m_link.fill('\0');
    m_link.clear();
    ui->label->clear();
    ui->label->hide();
    ui->m_labelQRcodeTip->hide();
    m_showCodeButton->hide();
}

void QSysCnfSystemInfo::onShowPairingCodeClicked()
{
    // Nothing was offered, so there is nothing to draw.
    if (m_link.isEmpty())
        return;
    if (!confirm(tr("Hint"),
                 tr("The pairing code holds the recorder's cloud log-in: anyone who scans it can "
                    "reach the recorder. Show it?")))
        return;
    // The link may have gone while the question was open (dialog closed).
    if (m_link.isEmpty())
        return;
    // The image is rendered at the label's current size. A null image drops the link and hides
    // everything rather than leaving the button up.
    const QImage image = paintQrCode(m_link, ui->label->size());
    if (image.isNull()) {
        hideCode();
        return;
    }
    // Once drawn, the button goes. A new link must come through showQrCode to offer it again.
    m_showCodeButton->hide();
    ui->label->setPixmap(QPixmap::fromImage(image));
    ui->label->show();
    ui->m_labelQRcodeTip->show();
}

void QSysCnfSystemInfo::clearForDevice()
{
    m_cloudId.clear();
    // With this flag false, updatePairingCode hides the code until a new information reply carries
    // CloudID.
    m_infoRead = false;
    // The maker address and app name fields are fixed texts set once, so they are not cleared.
    for (QLineEdit *field : {ui->m_lineEditProductModel,
                             ui->m_lineEditCloudIDNum,
                             ui->m_lineEditProductSerialNum,
                             ui->m_lineEditSoftVersion,
                             ui->m_lineEditHardVersion})
        field->clear();
    hideCode();
}

bool QSysCnfSystemInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog closing wipes the cloud password: the code built on it goes.
    if (watched == parentWidget() && event->type() == QEvent::Hide)
        hideCode();
    return QWidget::eventFilter(watched, event);
}

int QSysCnfSystemInfo::readInfo(const char *xml, bool platform)
{
    // Replies that arrive without a current device are ignored.
    if (!m_host->currentDevice() || !xml)
        return -1;
    if (platform) {
        // The platform answer is read from its "<RESPONSE_PARAM" element on. Text without it is
        // ignored.
        xml = std::strstr(xml, "<RESPONSE_PARAM");
        if (!xml)
            return -1;
    }
    NvrXmlElement e;
    if (!NvrReplyReader::readFlat(xml, &e))
        return -1;
    bool sawCloudId = false;
    // Attributes are matched by exact name, and unknown names are skipped. Only in the platform
    // answer does DeviceIdentify fill the software version field.
    for (const auto &a : e.attributes) {
        const std::string &name = a.first;
        const QString value = QString::fromUtf8(a.second.c_str());
        if (name == "ProductModel") {
            ui->m_lineEditProductModel->setText(value);
        } else if (name == "CloudID") {
            ui->m_lineEditCloudIDNum->setText(value);
            m_cloudId = QByteArray::fromStdString(a.second);
            sawCloudId = true;
        } else if (name == "SerialNumber") {
            ui->m_lineEditProductSerialNum->setText(value);
        } else if (name == "SoftwareVersion") {
            ui->m_lineEditSoftVersion->setText(value);
        } else if (name == "HardwareVersion") {
            ui->m_lineEditHardVersion->setText(value);
        } else if (platform && name == "DeviceIdentify") {
            ui->m_lineEditSoftVersion->setText(value);
        }
    }
    // The signal and flag depend only on CloudID being present. A reply without it still returns 0
    // and keeps any fields it filled.
    if (sawCloudId) {
        qCInfo(lcNvrConfig, "recorder cloud id %s", m_cloudId.constData());
        m_infoRead = true;
        emit cloudIdRead();
    }
    return 0;
}

int QSysCnfSystemInfo::parseDeviceInfo(const char *xml)
{
    return readInfo(xml, false);
}

int QSysCnfSystemInfo::parseDeviceIdentify(const char *xml)
{
    return readInfo(xml, true);
}

void QSysCnfSystemInfo::updatePairingCode(const QString &password)
{
    // Any missing piece hides a code shown for earlier data instead of leaving it up.
    if (!m_host->currentDevice() || !m_infoRead || password.isEmpty()) {
        hideCode();
        return;
    }
    QByteArray passwordBytes = password.toUtf8();
    makeAppQrCode(m_cloudId, passwordBytes);
    // The UTF-8 copy of the password is zeroed once the code is built.
    passwordBytes.fill('\0');
}

int QSysCnfSystemInfo::scrambleAccount(const QByteArray &cloudId,
                                       const QByteArray &user,
                                       const QByteArray &password,
                                       char *out)
{
    QByteArray code = encodeCloudLogin(cloudId, user, password);
    // `out` holds 1024 bytes including the terminator, so at most 1023 bytes of code fit. A
    // 1023-byte code is copied with its NUL, while a 1024-byte one returns 0. An empty code also
    // returns 0.
    if (code.isEmpty() || code.size() >= 1024)
        return 0;
    std::memcpy(out, code.constData(), size_t(code.size()));
    out[code.size()] = '\0';
    // The length is taken before fill, and fill keeps the size anyway. The scrambled copy is then
    // zeroed.
    const int length = code.size();
    code.fill('\0');
    return length;
}

void QSysCnfSystemInfo::makeAppQrCode(const QByteArray &cloudId, const QByteArray &cloudPassword)
{
    // Nothing to pair with, or a cloud id longer than the recorder's field:
    // no code rather than a wrong one.
    if (cloudId.isEmpty() || cloudPassword.isEmpty() || cloudId.size() > kMaxCloudIdBytes) {
        hideCode();
        return;
    }
    char scrambled[1024] = {};
    const int length
            = scrambleAccount(cloudId, NvrConfigOptions::cloudUser(), cloudPassword, scrambled);
    const QByteArray link
            = appDownloadAddress(NvrConfigOptions::appLinkFormat(), QByteArray(scrambled, length));
    // The stack buffer with the scrambled account is zeroed once the link is built.
    std::memset(scrambled, 0, sizeof scrambled);
    if (link.isEmpty()) {
        hideCode();
        return;
    }
    showQrCode(QString::fromUtf8(link));
}

void QSysCnfSystemInfo::showQrCode(const QString &link)
{
    // An identical link returns early, so a code the operator already drew stays drawn.
    if (!m_link.isEmpty() && link.toUtf8() == m_link)
        return; // the same code, offered or drawn already
    // A new code is not drawn until asked for again.
    hideCode();
    // A trial render makes sure the link can be drawn before the button offers it. When it cannot,
    // the page is left hidden with no link.
    if (link.isEmpty() || paintQrCode(link.toUtf8(), ui->label->size()).isNull())
        return;
    m_link = link.toUtf8();
    m_showCodeButton->show();
}
