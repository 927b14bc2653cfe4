/*
 * Shows the main and sub stream settings of the cached media block as read-only labels. initUI
 * lays out a grid of six rows with one label per setting and stream. onRefreshUI builds that grid
 * on first use and copies the block's texts in. shownFormat adds the H265+ marker from the cached
 * aec flags.
 */
#include "remotecfg/MD_MediaStatus_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

MD_MediaStatus_Widget::MD_MediaStatus_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_MediaStatus_Widget::~MD_MediaStatus_Widget() = default;

QString MD_MediaStatus_Widget::shownFormat(const std::string &format, const std::string &plusFlag)
{
    // Only the exact text "H265" with a flag whose leading number is non-zero shows "H265+".
    // "H264" with the flag set stays "H264".
    if (format == "H265" && leadingNumber(QString::fromStdString(plusFlag)) != 0)
        return QStringLiteral("H265+");
    return QString::fromStdString(format);
}

void MD_MediaStatus_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "MD_MediaStatus_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    requestBlock(CMD_MEDIA_CONFIG_BASE);
}

void MD_MediaStatus_Widget::initUI()
{
    m_grpMediaInfo = makeConfigBox(this, tr("Media Info"), 550, 200);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(10, 0, 60, 0);
    auto *boxLayout = new QVBoxLayout(m_grpMediaInfo);
    boxLayout->addLayout(grid);
    boxLayout->addStretch();
    auto label = [this](const QString &text) { return new QLabel(text, m_grpMediaInfo); };
    grid->addWidget(label(QString()), 0, 0);
    grid->addWidget(label(tr("Main Stream")), 0, 2);
    grid->addWidget(label(tr("Sub Stream")), 0, 4);
    const QString names[6] = {tr("Resolution"),
                              tr("Encode Format"),
                              tr("Bitrate Control"),
                              tr("I Fram Interval"),
                              tr("Bitrate"),
                              tr("Frame Rate")};
    // These are placeholders; the refresh that builds the page overwrites all twelve at once.
    const QString initial[6][2] = {{QStringLiteral("720P"), QStringLiteral("640X360")},
                                   {QStringLiteral("H264"), QStringLiteral("H264")},
                                   {QStringLiteral("CBR"), QStringLiteral("CBR")},
                                   {QStringLiteral("0"), QStringLiteral("0")},
                                   {QStringLiteral("0"), QStringLiteral("0")},
                                   {QStringLiteral("0"), QStringLiteral("0")}};
    const char *const objectNames[6]
            = {"resolution", "format", "control", "iframe", "bitrate", "framerate"};
    for (int row = 0; row < 6; ++row) {
        grid->addWidget(label(names[row]), row + 1, 0);
        for (int s = 0; s < 2; ++s) {
            m_values[row][s] = label(initial[row][s]);
            // Object names join the row's name and the stream, e.g. "bitrateSub".
            m_values[row][s]->setObjectName(
                    QString::fromLatin1(objectNames[row])
                    + (s == 0 ? QStringLiteral("Main") : QStringLiteral("Sub")));
            // Values sit in column 2 (main) and column 4 (sub), with the names in column 0.
            grid->addWidget(m_values[row][s], row + 1, 2 + 2 * s);
        }
    }
    // Empty labels in columns 1, 3 and 5 of all seven rows (header plus six) keep the gaps between
    // columns.
    for (int row = 0; row < 7; ++row)
        for (int column : {1, 3, 5})
            grid->addWidget(label(QString()), row, column);

    layOutConfigPage(this, {m_grpMediaInfo});
    m_uiBuilt = true;
}

void MD_MediaStatus_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    const RemoteConfigData *cache = RemoteConfigData::instance();
    const MediaConfigBlock &m = cache->media;
    // Both arrays follow the row order of initUI's names, so index i fills row i, with main in
    // slot 0 and sub in slot 1.
    const std::string *main[6] = {&m.m_Resolution_mc_ec1,
                                  &m.m_EncodeFormat_mc_ec1,
                                  &m.m_BitRateControl_mc_ec1,
                                  &m.m_Initquant_mc_ec1,
                                  &m.m_BitRate_mc_ec1,
                                  &m.m_FrameRate_mc_ec1};
    const std::string *sub[6] = {&m.m_Resolution_mc_ec2,
                                 &m.m_EncodeFormat_mc_ec2,
                                 &m.m_BitRateControl_mc_ec2,
                                 &m.m_Initquant_mc_ec2,
                                 &m.m_BitRate_mc_ec2,
                                 &m.m_FrameRate_mc_ec2};
    for (int row = 0; row < 6; ++row) {
        m_values[row][0]->setText(QString::fromStdString(*main[row]));
        m_values[row][1]->setText(QString::fromStdString(*sub[row]));
    }
    // The format row is written again after the loop so that H265 can become H265+ from the aec
    // flags.
    m_values[1][0]->setText(shownFormat(m.m_EncodeFormat_mc_ec1, cache->aec.m_H265plus_aec));
    m_values[1][1]->setText(shownFormat(m.m_EncodeFormat_mc_ec2, cache->aec.m_H265subplus_aec));
}
