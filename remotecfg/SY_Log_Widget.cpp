/*
 * Edits the camera's system-log settings held in a SystemLogConfig block. The seven log kinds use
 * parallel arrays indexed alike: kWords gives the token in the LogLevel text, kCaptions the
 * check-box caption and kNames the object name. parseSystemLogConfig builds the UI on the first
 * reply and fills the form. The Default button loads fixed values without sending,
 * onSaveBtnClicked validates and writes the block, and saveAnswered reports the outcome.
 */
#include "remotecfg/SY_Log_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/SetTextWriter.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Order must match kCaptions and kNames, since m_chkKinds[i] is both read and written with
// kWords[i].
const char *const kWords[7] = {"DEBUG", "RUN", "ERROR", "OPERATION", "ALARM", "STAT", "COMMON"};
const char *const kCaptions[7] = {QT_TRANSLATE_NOOP("SY_Log_Widget", "Debug"),
                                  QT_TRANSLATE_NOOP("SY_Log_Widget", "Run"),
                                  QT_TRANSLATE_NOOP("SY_Log_Widget", "Error"),
                                  QT_TRANSLATE_NOOP("SY_Log_Widget", "Operation"),
                                  QT_TRANSLATE_NOOP("SY_Log_Widget", "Alarm"),
                                  QT_TRANSLATE_NOOP("SY_Log_Widget", "Statistic"),
                                  QT_TRANSLATE_NOOP("SY_Log_Widget", "Common")};
const char *const kNames[7]
        = {"debug", "run", "error", "operation", "alarm", "statistic", "common"};

// Items are translated in the "QWidget" context, matching the QT_TRANSLATE_NOOP markers at the
// call sites.
QComboBox *makeCombo(QWidget *parent, const char *name, std::initializer_list<const char *> items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const char *item : items)
        combo->addItem(QCoreApplication::translate("QWidget", item));
    combo->setFixedWidth(180); // the longest choice whole in every language
    return combo;
}
} // namespace

SY_Log_Widget::SY_Log_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

SY_Log_Widget::~SY_Log_Widget() = default;

void SY_Log_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "SY_Log_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    requestBlock(CMD_SYSTEM_LOG_CONFIG);
}

void SY_Log_Widget::initUI()
{
    auto *box = makeConfigBox(this, tr("System Log Setup"), 700, 250);
    auto *boxLayout = new QVBoxLayout(box);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("Output Log Type"), box));
    auto *kinds = new QGridLayout;
    // Kinds fill a four-column grid with row i/4 and column i%4. The seven kinds take row 0
    // columns 0 to 3 and row 1 columns 0 to 2, leaving row 1 column 3 for the All Type box.
    for (int i = 0; i < 7; ++i) {
        m_chkKinds[i] = new QCheckBox(tr(kCaptions[i]), box);
        m_chkKinds[i]->setObjectName(QLatin1String(kNames[i]));
        kinds->addWidget(m_chkKinds[i], i / 4, i % 4);
    }
    m_chkAllType = new QCheckBox(tr("All Type"), box);
    m_chkAllType->setObjectName(QStringLiteral("allType"));
    kinds->addWidget(m_chkAllType, 1, 3);
    typeRow->addLayout(kinds);
    boxLayout->addLayout(typeRow);

    auto *grid = new QGridLayout;
    m_editSaveDays = makeLineEdit(box, 0, 120);
    m_editSaveDays->setObjectName(QStringLiteral("saveDays"));
    m_cbxStorageMedia = makeCombo(box, "storageMedia", {QT_TRANSLATE_NOOP("QWidget", "FLASH")});
    m_cbxStoragePolicy = makeCombo(box,
                                   "storagePolicy",
                                   {QT_TRANSLATE_NOOP("QWidget", "Stop When Full"),
                                    QT_TRANSLATE_NOOP("QWidget", "Overwrite When Full")});
    m_cbxAutoBackup = makeCombo(
            box,
            "autoBackup",
            {QT_TRANSLATE_NOOP("QWidget", "Disable"), QT_TRANSLATE_NOOP("QWidget", "Enable")});
    m_cbxBackupType = makeCombo(box,
                                "backupType",
                                {QT_TRANSLATE_NOOP("QWidget", "Upload to FTP"),
                                 QT_TRANSLATE_NOOP("QWidget", "Send to Email")});
    // labels and controls are paired by position, one grid row each.
    const QString labels[] = {tr("Save Days(7-30)"),
                              tr("Storage Media"),
                              tr("Storage Strategy"),
                              tr("Auto Backup"),
                              tr("Backup Type")};
    QWidget *controls[] = {m_editSaveDays,
                           m_cbxStorageMedia,
                           m_cbxStoragePolicy,
                           m_cbxAutoBackup,
                           m_cbxBackupType};
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(new QLabel(labels[row], box), row, 0);
        grid->addWidget(controls[row], row, 1);
    }
    // An empty label spanning all five rows in column 2 takes up spare width.
    grid->addWidget(new QLabel(QString(), box), 0, 2, 5, 1);
    boxLayout->addLayout(grid);
    boxLayout->addStretch();

    ButtonHolder holder = makeButtonHolder(this);
    holder.addStretch(1);
    m_btnDefault = holder.addButton(tr("Default"), "default");
    holder.addStretch(1);
    m_btnSave = holder.addButton(tr("Save"), "save");
    holder.addStretch(16);
    layOutConfigPage(this, {box, holder.widget});

    // Connected to toggled, so setting this box from code also runs the handler;
    // parseSystemLogConfig and the handler itself set it under a QSignalBlocker.
    connect(m_chkAllType, &QCheckBox::toggled, this, &SY_Log_Widget::onCheckBoxAllInfoClicked);
    connect(m_cbxAutoBackup,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &SY_Log_Widget::onClickedComboBoxAutoBackup);
    connect(m_btnDefault,
            &QPushButton::clicked,
            this,
            &SY_Log_Widget::onDefaultParameterBtnClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &SY_Log_Widget::onSaveBtnClicked);
}

// Sets every kind to the given state, then sets All Type with its signals blocked so this handler
// does not run again. Unticking a single kind does not clear All Type.
void SY_Log_Widget::onCheckBoxAllInfoClicked(bool bclicked)
{
    for (QCheckBox *box : m_chkKinds)
        box->setChecked(bclicked);
    const QSignalBlocker blocker(m_chkAllType);
    m_chkAllType->setChecked(bclicked);
}

// Item 0 is "Disable"; any other index, including -1, enables the backup type.
void SY_Log_Widget::onClickedComboBoxAutoBackup(int index)
{
    m_cbxBackupType->setEnabled(index != 0);
}

// Clears every kind before reading LogLevel, so a reply without it shows none ticked. Kinds are
// matched by substring: a LogLevel of +RUN+ALARM ticks Run and Alarm, and All Type is ticked only
// when all seven words occur.
bool SY_Log_Widget::parseSystemLogConfig(const char *xml, int cmd)
{
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    QDomDocument doc;
    const QDomElement root = systemReplyRoot(doc, xml, "SystemLogConfig");
    if (root.isNull() || cmd != CMD_SYSTEM_LOG_CONFIG)
        return false;
    onCheckBoxAllInfoClicked(false);
    if (root.hasAttribute(QStringLiteral("LogLevel"))) {
        const QString level = root.attribute(QStringLiteral("LogLevel"));
        int found = 0;
        for (int i = 0; i < 7; ++i)
            if (level.contains(QLatin1String(kWords[i]))) {
                m_chkKinds[i]->setChecked(true);
                ++found;
            }
        if (found == 7) {
            const QSignalBlocker blocker(m_chkAllType);
            m_chkAllType->setChecked(true);
        }
    }
    if (root.hasAttribute(QStringLiteral("MaxDay")))
        m_editSaveDays->setText(root.attribute(QStringLiteral("MaxDay")));
    // A StoreMedia other than FLASH leaves the combo unchanged.
    if (root.attribute(QStringLiteral("StoreMedia")) == QLatin1String("FLASH"))
        m_cbxStorageMedia->setCurrentIndex(0);
    // The comparison gives index 1 for OVERWRITE and 0 for any other value.
    if (root.hasAttribute(QStringLiteral("StorePolicy")))
        m_cbxStoragePolicy->setCurrentIndex(root.attribute(QStringLiteral("StorePolicy"))
                                            == QLatin1String("OVERWRITE"));
    if (root.hasAttribute(QStringLiteral("AutoBackup"))) {
        // Any value except the text "0" counts as enabled, an empty attribute included.
        const bool on = root.attribute(QStringLiteral("AutoBackup")) != QLatin1String("0");
        m_cbxAutoBackup->setCurrentIndex(on ? 1 : 0);
        m_cbxBackupType->setEnabled(on);
    }
    // BackupWay values other than EMAIL or FTP leave the selection as it was.
    const QString way = root.attribute(QStringLiteral("BackupWay"));
    if (way == QLatin1String("EMAIL"))
        m_cbxBackupType->setCurrentIndex(1);
    else if (way == QLatin1String("FTP"))
        m_cbxBackupType->setCurrentIndex(0);
    return true;
}

// Fills the form with fixed values (all kinds, 30 days, FLASH, overwrite, backup off, email)
// without sending; the operator still has to save.
void SY_Log_Widget::onDefaultParameterBtnClicked()
{
    onCheckBoxAllInfoClicked(true);
    m_editSaveDays->setText(QStringLiteral("30"));
    m_cbxStorageMedia->setCurrentIndex(0);
    m_cbxStoragePolicy->setCurrentIndex(1);
    m_cbxAutoBackup->setCurrentIndex(0);
    m_cbxBackupType->setCurrentIndex(1);
    // Set directly because the index change above emits no signal when the combo was already at 0.
    m_cbxBackupType->setEnabled(false);
}

// Joins the ticked kinds, each prefixed with '+', so Debug and Error give "+DEBUG+ERROR"; with
// none ticked the text is empty.
QString SY_Log_Widget::logLevelText() const
{
    QString level;
    for (int i = 0; i < 7; ++i)
        if (m_chkKinds[i] && m_chkKinds[i]->isChecked())
            level += QLatin1Char('+') + QLatin1String(kWords[i]);
    return level;
}

void SY_Log_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    int days = 0;
    // Save Days must parse as a number from 7 to 30; the parsed value, not the typed text, is
    // sent.
    if (!readBoundedNumber(m_editSaveDays->text(), 7, 30, days)) {
        m_editSaveDays->setFocus();
        showConfigMessage(this, tr("Error"), tr("Save Days must be a number from 7 to 30."));
        return;
    }
    // Storage Media is not checked here; an index other than 0 writes an empty StoreMedia.
    if (!requireComboItem(this, m_cbxStoragePolicy, tr("Storage Strategy"))
        || !requireComboItem(this, m_cbxAutoBackup, tr("Auto Backup"))
        || !requireComboItem(this, m_cbxBackupType, tr("Backup Type")))
        return;
    SetTextWriter text(SetTextWriter::LineEnd::CRLF);
    // AutoBackup is written as the combo index, 0 or 1 for its two items.
    text.open("SystemLogConfig")
            .attribute("LogLevel", logLevelText())
            .attribute("MaxDay", days)
            .attribute("StoreMedia", m_cbxStorageMedia->currentIndex() == 0 ? "FLASH" : "")
            .attribute("StorePolicy",
                       m_cbxStoragePolicy->currentIndex() != 0 ? "OVERWRITE" : "FULLSTOP")
            .attribute("AutoBackup", m_cbxAutoBackup->currentIndex())
            .attribute("BackupWay", m_cbxBackupType->currentIndex() != 0 ? "EMAIL" : "FTP")
            .line("/>");
    qCDebug(lcRemoteCfg, "SY_Log_Widget save handle=%d", m_loginHandle);
    saveConfig(CMD_SET_SYSTEM_LOG_CONFIG, text.text());
}

// Reports every answer as handled, whatever the command.
bool SY_Log_Widget::saveAnswered(int cmd, bool accepted)
{
    if (accepted)
        showConfigMessage(this, QString(), tr("Configuration successful"));
    else
        showConfigMessage(this, tr("Error"), tr("Configuration failed"));
    return true;
}
