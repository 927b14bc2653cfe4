/*
 * Edits the camera's regular maintenance schedule. getRemoteConfigCmd asks for the maintenance
 * block, and parseMaintainConfig builds the form on the first reply and fills it. onSaveBtnClicked
 * writes a MaintainConfig line and sends it. The day and time that go out are remembered in
 * m_sentDay and m_sentTime. saveAnswered promotes them to m_receivedDay and m_receivedTime when
 * the camera accepts, so a later save with maintenance off sends back what the camera last held.
 */
#include "remotecfg/SY_TimeMaintain_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/SetTextWriter.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

// No widgets are created here. initUI runs on the first reply, and m_uiBuilt guards against
// building twice.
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
    // The item order makes the combo index equal the Day value: 0 is Monday, 6 is Sunday and 7 is
    // every day. QT_TRANSLATE_NOOP only marks each text for translation, and translate looks it up
    // at run time under the same "QWidget" context.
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
        // An empty label spanning two columns pads each row on the right.
        grid->addWidget(new QLabel(QString(), box), row, 2, 1, 2);
    }

    ButtonHolder holder = makeButtonHolder(this);
    holder.addStretch(1);
    holder.addStretch(1);
    m_btnSave = holder.addButton(tr("Save"), "save");
    holder.addStretch(16);
    layOutConfigPage(this, {box, holder.widget});
    connect(m_cbxMaintainEnable,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &SY_TimeMaintain_Widget::onClickedComboBoxChangeAuth);
    connect(m_btnSave, &QPushButton::clicked, this, &SY_TimeMaintain_Widget::onSaveBtnClicked);
}

void SY_TimeMaintain_Widget::onClickedComboBoxChangeAuth(int nIndex)
{
    const bool on = nIndex != 0;
    // The blocker stops the setCurrentIndex below from calling this slot again. Any non-zero index
    // collapses to 1; for example, an Enable of 2 from the camera shows as on.
    const QSignalBlocker blocker(m_cbxMaintainEnable);
    m_cbxMaintainEnable->setCurrentIndex(on ? 1 : 0);
    m_cbxMaintainDate->setEnabled(on);
    m_timeEditMaintain->setEnabled(on);
}

bool SY_TimeMaintain_Widget::parseMaintainConfig(const char *xml, int cmd)
{
    // The form is built even when the reply is then rejected, so that later replies and Save find
    // widgets.
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    QDomDocument doc;
    const QDomElement root = systemReplyRoot(doc, xml, "MaintainConfig");
    // The command is checked only after the XML is parsed. A wrong root or a wrong command both
    // return false and leave the form unchanged.
    if (root.isNull() || cmd != CMD_MAINTAIN_CONFIG)
        return false;
    if (!root.hasAttribute(QStringLiteral("Enable")) || !root.hasAttribute(QStringLiteral("Day"))
        || !root.hasAttribute(QStringLiteral("Time")))
        return false;
    // Any value other than 0 reads as on: the switch shows "Enable".
    onClickedComboBoxChangeAuth(root.attribute(QStringLiteral("Enable")).toInt());
    // The raw attribute text is kept so it can go back unchanged while maintenance is off.
    m_receivedDay = root.attribute(QStringLiteral("Day"));
    m_receivedTime = root.attribute(QStringLiteral("Time"));
    const int day = m_receivedDay.toInt();
    // A Day outside 0-7 leaves no item selected, which makes requireComboItem block the save once
    // the fields are editable. Non-numeric text reads as 0, which is Monday.
    m_cbxMaintainDate->setCurrentIndex(day >= 0 && day <= 7 ? day : -1);
    QString time = root.attribute(QStringLiteral("Time"));
    // Pads the parts, so "2:5:9" becomes "02:05:09" before strict parsing. If the time is still
    // invalid, the edit keeps its previous time.
    normalizeTime(time);
    const QTime parsed = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    if (parsed.isValid())
        m_timeEditMaintain->setTime(parsed);
    return true;
}

void SY_TimeMaintain_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // Maintenance off: the day and time are not the operator's to change, so
    // the camera's own go back, unchecked.
    const bool fromForm = operatorCanChange(m_cbxMaintainDate, this);
    // Only an editable day has to be a listed item. A disabled day is not checked, because the
    // camera's own text goes back.
    if (fromForm && !requireComboItem(this, m_cbxMaintainDate, tr("Maintenance Date")))
        return;
    m_sentDay = fromForm ? QString::number(m_cbxMaintainDate->currentIndex()) : m_receivedDay;
    m_sentTime = fromForm ? m_timeEditMaintain->time().toString(QStringLiteral("hh:mm:ss"))
                          : m_receivedTime;
    SetTextWriter text(SetTextWriter::LineEnd::CRLF);
    // Enable goes out as the switch index, 0 or 1, whatever value the camera sent.
    text.open("MaintainConfig")
            .attribute("Enable", m_cbxMaintainEnable->currentIndex())
            .attribute("Day", m_sentDay)
            .attribute("Time", m_sentTime)
            .line("/>");
    qCDebug(lcRemoteCfg, "SY_TimeMaintain_Widget save handle=%d", m_loginHandle);
    saveConfig(CMD_SET_MAINTAIN_CONFIG, text.text());
}

bool SY_TimeMaintain_Widget::saveAnswered(int cmd, bool accepted)
{
    // Only an accepted save of this block becomes the new baseline. A refused save keeps the
    // values last received.
    if (accepted && cmd == CMD_SET_MAINTAIN_CONFIG) {
        m_receivedDay = m_sentDay;
        m_receivedTime = m_sentTime;
    }
    // Reports the answer for any command passed in and always claims it as handled.
    if (accepted)
        showConfigMessage(this, tr("Successe"), tr("Configuration successe"));
    else
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
    return true;
}
