#include "remotecfg/SY_TimeMaintain_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/SetTextWriter.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SY_TimeMaintain_Widget::SY_TimeMaintain_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

SY_TimeMaintain_Widget::~SY_TimeMaintain_Widget() = default;

void SY_TimeMaintain_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "SY_TimeMaintain_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    requestBlock(CMD_MAINTAIN_CONFIG);
}

void SY_TimeMaintain_Widget::initUI()
{
    auto *box = makeConfigBox(this, tr("Regular maintenance"), 550, 300);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(20, 20, 20, 0);
    grid->setAlignment(Qt::AlignTop);
    m_cbxMaintainEnable = makeSwitchCombo(box);
    m_cbxMaintainEnable->setObjectName(QStringLiteral("maintainEnable"));
    m_cbxMaintainDate = new QComboBox(box);
    m_cbxMaintainDate->setObjectName(QStringLiteral("maintainDate"));
    for (const char *day : {QT_TRANSLATE_NOOP("QWidget", "Monday"),
                            QT_TRANSLATE_NOOP("QWidget", "Tuesday"),
                            QT_TRANSLATE_NOOP("QWidget", "Wednesday"),
                            QT_TRANSLATE_NOOP("QWidget", "Thursday"),
                            QT_TRANSLATE_NOOP("QWidget", "Friday"),
                            QT_TRANSLATE_NOOP("QWidget", "Saturday"),
                            QT_TRANSLATE_NOOP("QWidget", "Sunday"),
                            QT_TRANSLATE_NOOP("QWidget", "Everyday")})
        m_cbxMaintainDate->addItem(QCoreApplication::translate("QWidget", day));
    m_cbxMaintainDate->setFixedWidth(200);
    m_timeEditMaintain = new QDateTimeEdit(QTime::currentTime(), box);
    m_timeEditMaintain->setObjectName(QStringLiteral("maintainTime"));
    m_timeEditMaintain->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    m_timeEditMaintain->setFixedWidth(200);
    const QString labels[]
            = {tr("Regular maintenance"), tr("Maintenance Date"), tr("Maintenance Time")};
    QWidget *controls[] = {m_cbxMaintainEnable, m_cbxMaintainDate, m_timeEditMaintain};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(labels[row], box), row, 0);
        grid->addWidget(controls[row], row, 1);
        grid->addWidget(new QLabel(QString(), box), row, 2, 1, 2);
    }

    auto *holder = new QWidget(this);
    holder->setFixedSize(200, 50);
    m_btnSave = makeSkinButton(holder, tr("Save"));
    m_btnSave->setObjectName(QStringLiteral("save"));
    auto *row = new QHBoxLayout(holder);
    row->addStretch(1);
    row->addStretch(1);
    row->addWidget(m_btnSave);
    row->addStretch(16);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(box);
    layout->addWidget(holder);
    layout->addWidget(new QWidget(this));
    layout->addSpacing(20);
    connect(m_cbxMaintainEnable,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &SY_TimeMaintain_Widget::onClickedComboBoxChangeAuth);
    connect(m_btnSave, &QPushButton::clicked, this, &SY_TimeMaintain_Widget::onSaveBtnClicked);
}

void SY_TimeMaintain_Widget::onClickedComboBoxChangeAuth(int nIndex)
{
    const bool on = nIndex != 0;
    const QSignalBlocker blocker(m_cbxMaintainEnable);
    m_cbxMaintainEnable->setCurrentIndex(on ? 1 : 0);
    m_cbxMaintainDate->setEnabled(on);
    m_timeEditMaintain->setEnabled(on);
}

bool SY_TimeMaintain_Widget::parseMaintainConfig(const char *xml, int cmd)
{
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    QDomDocument doc;
    const QDomElement root = systemReplyRoot(doc, xml, "MaintainConfig");
    if (root.isNull() || cmd != CMD_MAINTAIN_CONFIG)
        return false;
    if (!root.hasAttribute(QStringLiteral("Enable")) || !root.hasAttribute(QStringLiteral("Day"))
        || !root.hasAttribute(QStringLiteral("Time")))
        return false;
    // Any value other than 0 reads as on: the switch shows "Enable".
    onClickedComboBoxChangeAuth(root.attribute(QStringLiteral("Enable")).toInt());
    const int day = root.attribute(QStringLiteral("Day")).toInt();
    m_cbxMaintainDate->setCurrentIndex(day >= 0 && day <= 7 ? day : -1);
    QString time = root.attribute(QStringLiteral("Time"));
    normalizeTime(time);
    const QTime parsed = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    if (parsed.isValid())
        m_timeEditMaintain->setTime(parsed);
    return true;
}

void SY_TimeMaintain_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt || !requireComboItem(this, m_cbxMaintainDate, tr("Maintenance Date")))
        return;
    SetTextWriter text(SetTextWriter::LineEnd::CRLF);
    text.open("MaintainConfig")
            .attribute("Enable", m_cbxMaintainEnable->currentIndex())
            .attribute("Day", m_cbxMaintainDate->currentIndex())
            .attribute("Time", m_timeEditMaintain->time().toString(QStringLiteral("hh:mm:ss")))
            .line("/>");
    qCDebug(lcRemoteCfg, "SY_TimeMaintain_Widget save handle=%d", m_loginHandle);
    saveConfig(CMD_SET_MAINTAIN_CONFIG, text.text());
}

bool SY_TimeMaintain_Widget::saveAnswered(int cmd, bool accepted)
{
    if (accepted)
        showConfigMessage(this, tr("Successe"), tr("Configuration successe"));
    else
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
    return true;
}
