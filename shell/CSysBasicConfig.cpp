/*
 * Builds the language page: a combo box filled from kLanguageNames, so an item's index is the
 * stored language value, plus a save button and a child message box. Save writes that index into
 * the settings row through updateSettingsRow. On success it hands the stored row to the owning
 * CSystemConfig, and either way it reports the outcome in the message box.
 */
#include "shell/CSysBasicConfig.h"

#include "common/StoreResult.h"
#include "shell/CSystemConfig.h"
#include "shell/SettingsRow.h"
#include "ui_CSysBasicConfig.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/TextFit.h"

const char *const CSysBasicConfig::kLanguageNames[3] = {"简体中文", "English", "Türkçe"};

CSysBasicConfig::CSysBasicConfig(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CSysBasicConfig>())
{
    ui->setupUi(this);
    ui->m_lbLanguage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->m_lbHint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each language named in itself, so that whoever reads none of the
    // others finds their own (not translated on purpose).
    for (const char *name : kLanguageNames)
        ui->m_cbxLanguage->addItem(QString::fromUtf8(name));
    // The first item stays selected until setLanguage selects the stored value.
    ui->m_cbxLanguage->setCurrentIndex(0);
    m_messageBox = new QNvrWebMessageBox(this);
    connect(ui->m_btnSave, SIGNAL(clicked()), this, SLOT(OnSaveBtnClicked()));
}

CSysBasicConfig::~CSysBasicConfig() = default;

void CSysBasicConfig::layoutControls()
{
    ui->m_lbLanguage->setGeometry(50, 50, 120, 22);
    ui->m_cbxLanguage->setGeometry(190, 50, 200, 23);
    ui->m_lbHint->setGeometry(410, 50, 240, 22);
    ui->m_btnSave->setGeometry(410, 112, 100, 23);
    TextFit::fitAll(this);
}

void CSysBasicConfig::setLanguage(const int *language)
{
    if (!language)
        return;
    m_language = *language;
    ui->m_cbxLanguage->setCurrentIndex(m_language);
}

void CSysBasicConfig::OnSaveBtnClicked()
{
    // Saving needs the page to sit directly under a CSystemConfig. Anywhere else the click does
    // nothing and shows no message.
    auto *owner = qobject_cast<CSystemConfig *>(parentWidget());
    if (!owner)
        return;
    const int language = ui->m_cbxLanguage->currentIndex();
    // Only the language column changes; the rest is the stored row.
    SysConfigRecord saved{};
    const int ret = updateSettingsRow(
            [language](SysConfigRecord *row) { row->language = language; }, &saved);
    // Only a zero result refreshes the owner, so a refused save leaves the client's settings as
    // they were. The hint is shown in both cases.
    if (ret == 0)
        owner->applySettings(&saved);
    m_messageBox->setTitle(tr("Hint"));
    m_messageBox->setMessage(ret == 0 ? tr("Save successfully")
                                      : storeRefusalText(tr("Save failure"), ret));
    m_messageBox->show();
}
