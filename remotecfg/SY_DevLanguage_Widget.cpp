/*
 * Shows and sets the camera's language from a MiscConfig block. parseMiscConfig builds the UI on
 * the first reply and selects the item whose position in kLanguages matches the Language value.
 * onLanguageSetBtnClicked writes the selected position's word back, and saveAnswered reports the
 * result.
 */
#include "remotecfg/SY_DevLanguage_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/SetTextWriter.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
// Positions match the combo items added in initUI; parsing and saving both index this array by
// combo position.
const char *const kLanguages[] = {"zh_cn", "zh_tw", "en_us"};
}

SY_DevLanguage_Widget::SY_DevLanguage_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

SY_DevLanguage_Widget::~SY_DevLanguage_Widget() = default;

void SY_DevLanguage_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "SY_DevLanguage_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    requestBlock(CMD_MISC_CONFIG);
}

void SY_DevLanguage_Widget::initUI()
{
    auto *box = makeConfigBox(this, tr("Device language settings"), 550, 75);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(20, 20, 20, 0);
    grid->setAlignment(Qt::AlignTop);
    m_cbxLanguage = new QComboBox(box);
    m_cbxLanguage->setObjectName(QStringLiteral("language"));
    m_cbxLanguage->addItem(QCoreApplication::translate("QWidget", "Chinese"));
    m_cbxLanguage->addItem(QCoreApplication::translate("QWidget", "Traditional Chinese"));
    m_cbxLanguage->addItem(QCoreApplication::translate("QWidget", "EngLish"));
    m_cbxLanguage->setFixedWidth(200);
    grid->addWidget(new QLabel(tr("List of languages"), box), 0, 0);
    grid->addWidget(m_cbxLanguage, 0, 1);
    grid->addWidget(new QLabel(QString(), box), 0, 2);

    ButtonHolder holder = makeButtonHolder(this);
    m_btnSave = holder.addButton(tr("Save"), "save");
    holder.addStretch();
    layOutConfigPage(this, {box, holder.widget});
    connect(m_btnSave,
            &QPushButton::clicked,
            this,
            &SY_DevLanguage_Widget::onLanguageSetBtnClicked);
}

// A reply without Language, or with a value not in kLanguages, leaves the current selection and
// still returns true; only a wrong root returns false.
bool SY_DevLanguage_Widget::parseMiscConfig(const char *xml)
{
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    QDomDocument doc;
    const QDomElement root = systemReplyRoot(doc, xml, "MiscConfig");
    if (root.isNull())
        return false;
    if (!root.hasAttribute(QStringLiteral("Language")))
        return true;
    const QString value = root.attribute(QStringLiteral("Language"));
    for (int i = 0; i < 3; ++i)
        if (value == QLatin1String(kLanguages[i])) {
            m_cbxLanguage->setCurrentIndex(i);
            break;
        }
    return true;
}

void SY_DevLanguage_Widget::onLanguageSetBtnClicked()
{
    // Nothing is sent before the first reply has built the UI, or when requireComboItem refuses
    // the selection. The selected position indexes kLanguages, so the combo items and the array
    // must stay in step.
    if (!m_uiBuilt || !requireComboItem(this, m_cbxLanguage, tr("List of languages")))
        return;
    SetTextWriter text(SetTextWriter::LineEnd::CRLF);
    text.open("MiscConfig")
            .attribute("Language", kLanguages[m_cbxLanguage->currentIndex()])
            .line("/>");
    qCDebug(lcRemoteCfg, "SY_DevLanguage_Widget save handle=%d", m_loginHandle);
    saveConfig(CMD_SET_MISC_CONFIG, text.text());
}

// Shows success or failure and reports every answer as handled, whatever the command.
bool SY_DevLanguage_Widget::saveAnswered(int cmd, bool accepted)
{
    if (accepted)
        showConfigMessage(this, tr("Successe"), tr("Configuration successe"));
    else
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
    return true;
}
