/*
 * Builds the folder page: three disabled line edits show the record, snapshot and playback backup
 * folders, and each has a Browse button that opens a folder picker at the folder shown. setPaths
 * keeps a copy of the owner's folder block and fills the edits. Save first checks that no folder
 * is empty. It then writes the three folders into the settings row through updateSettingsRow and,
 * on success, hands the stored row to the owning CSystemConfig, reporting the outcome in a child
 * message box.
 */
#include "shell/CSysPathConfig.h"
#include "common/FixedText.h"
#include "common/StoreResult.h"

#include "shell/CSystemConfig.h"
#include "shell/SettingsRow.h"
#include "ui_CSysPathConfig.h"
#include "widgets/QNvrWebMessageBox.h"
#include "widgets/TextFit.h"

#include <QFileDialog>
#include <cstring>

namespace {

void showFolder(QLineEdit *edit, const char *folder)
{
    edit->setText(QString::fromUtf8(folder));
    // Putting the cursor near the start rather than at the end makes a long folder show from its
    // beginning in the field.
    edit->setCursorPosition(1);
}

} // namespace

CSysPathConfig::CSysPathConfig(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CSysPathConfig>())
{
    ui->setupUi(this);
    // The edits cannot be typed into, so a folder changes only through browse, which sets the text
    // from the dialog's choice.
    ui->m_ManualRecordlineEdit->setEnabled(false);
    ui->m_ScreenShotlineEdit->setEnabled(false);
    ui->m_RecordBackuplineEdit->setEnabled(false);
    m_messageBox = new QNvrWebMessageBox(this);
    connect(ui->m_ManualRecordBtn, SIGNAL(clicked()), this, SLOT(OnManualRecrodBtnClicked()));
    connect(ui->m_ScreenShotBtn, SIGNAL(clicked()), this, SLOT(OnScreenShotBtnClicked()));
    connect(ui->m_RecordBackupBtn, SIGNAL(clicked()), this, SLOT(OnRecordBackupBtnClicked()));
    connect(ui->m_SaveBtn, SIGNAL(clicked()), this, SLOT(OnSaveBtnClicked()));
}

CSysPathConfig::~CSysPathConfig() = default;

void CSysPathConfig::layoutControls()
{
    // The rows sit 42 pixels apart, with the label at x 20, the edit at 190 and the button at 510.
    const int ys[3] = {50, 92, 134};
    QWidget *labels[3] = {ui->m_lblManualRecord, ui->m_lblScreenShot, ui->m_lblRecordBackup};
    QWidget *edits[3]
            = {ui->m_ManualRecordlineEdit, ui->m_ScreenShotlineEdit, ui->m_RecordBackuplineEdit};
    QWidget *buttons[3] = {ui->m_ManualRecordBtn, ui->m_ScreenShotBtn, ui->m_RecordBackupBtn};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setGeometry(20, ys[i], 160, 22);
        edits[i]->setGeometry(190, ys[i], 300, 22);
        buttons[i]->setGeometry(510, ys[i], 75, 23);
    }
    ui->m_SaveBtn->setGeometry(490, 196, 100, 23);
    TextFit::fitAll(this);
}

void CSysPathConfig::setPaths(const PathConfig *paths)
{
    if (!paths)
        return;
    std::memcpy(&m_paths, paths, 904);
    showFolder(ui->m_ManualRecordlineEdit, m_paths.record_path);
    showFolder(ui->m_ScreenShotlineEdit, m_paths.snapshot_path);
    showFolder(ui->m_RecordBackuplineEdit, m_paths.replay_backup_path);
}

void CSysPathConfig::browse(QLineEdit *edit)
{
    QFileDialog dialog(this, QString(), QString(), QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setViewMode(QFileDialog::List);
    // The picker opens at the folder the edit currently shows.
    dialog.setDirectory(edit->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    // A cancelled dialog or an empty selection leaves the edit unchanged. With several entries
    // selected, the last one is used.
    if (!chosen.isEmpty())
        edit->setText(chosen.last());
}

void CSysPathConfig::OnManualRecrodBtnClicked()
{
    browse(ui->m_ManualRecordlineEdit);
}

void CSysPathConfig::OnScreenShotBtnClicked()
{
    browse(ui->m_ScreenShotlineEdit);
}

void CSysPathConfig::OnRecordBackupBtnClicked()
{
    browse(ui->m_RecordBackuplineEdit);
}

void CSysPathConfig::OnSaveBtnClicked()
{
    auto *owner = qobject_cast<CSystemConfig *>(parentWidget());
    if (!owner)
        return;
    const QString record = ui->m_ManualRecordlineEdit->text();
    const QString snapshot = ui->m_ScreenShotlineEdit->text();
    const QString backup = ui->m_RecordBackuplineEdit->text();
    m_messageBox->setTitle(tr("Hint"));
    // Any empty folder stops the save before the store is touched. The title set above serves both
    // outcomes.
    if (record.isEmpty() || snapshot.isEmpty() || backup.isEmpty()) {
        m_messageBox->setMessage(tr("The path address can not be empty"));
        m_messageBox->show();
        return;
    }
    // Only the three folder columns change; the rest is the stored row.
    SysConfigRecord saved{};
    // The lambda captures the three QStrings by reference and converts each to UTF-8 inside the
    // update. copyToField then writes the result into the row's fixed-size column.
    const int ret = updateSettingsRow(
            [&](SysConfigRecord *row) {
                copyToField(row->record_path, record.toUtf8());
                copyToField(row->snapshot_path, snapshot.toUtf8());
                copyToField(row->replay_backup_path, backup.toUtf8());
            },
            &saved);
    // On success the owner fills defaults, rebuilds its folder block and passes it to playback. A
    // failed save changes nothing, and storeRefusalText turns ret into the message.
    if (ret == 0)
        owner->applySettings(&saved);
    m_messageBox->setMessage(ret == 0 ? tr("Save successfully")
                                      : storeRefusalText(tr("Save failure"), ret));
    m_messageBox->show();
}
