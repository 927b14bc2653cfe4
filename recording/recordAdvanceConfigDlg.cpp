/*
 * Edits one schedule record's full-disk policy, save folders, file length, sound flag and stream
 * type. The constructor reads the record into the controls and builds one checkbox per storage
 * root and one per stored folder that is no root; addPathBox keeps m_pathBoxes and m_folders
 * index-aligned. OK writes the controls back, setting m_modified when a value differs, rebuilds
 * the folder list from the checked boxes, and accepts only when at least one folder was stored.
 */
#include "recording/recordAdvanceConfigDlg.h"

#include "recording/RecordButtons.h"
#include "recording/StorageRoots.h"
#include "ui_recordAdvanceConfigDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include <cstring>

namespace {

constexpr int kBoxesPerRow = 2; // folder names are wide
// Minutes per file by index of the file-length combo box; the loops below rely on its seven
// entries.
const int kFileMinutes[] = {5, 10, 20, 30, 40, 50, 60};

// The folder as the boxes compare it: '/' separators, no trailing '/'.
QString folderKey(const QString &path)
{
    QString key = QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
    while (key.size() > 1 && key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

} // namespace

recordAdvanceConfigDlg::recordAdvanceConfigDlg(RecordScheduleInfo *rec, QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::recordAdvanceConfigDlg>())
    , m_rec(rec)
{
    ui->setupUi(this);
    styleRecordButtons({ui->m_btnOK, ui->m_btnCancle}, ui->m_btnClose);
    // The layout installs itself on the group; addPathBox fetches it back with a static_cast, so
    // it must exist before any box is added.
    new QGridLayout(ui->groupBox_3);
    if (!m_rec)
        return;

    (m_rec->storage_type != 0 ? ui->m_radioStop : ui->m_radioDelete)->setChecked(true);

    QStringList stored;
    // The stored count is clamped to the array, and strnlen stops at the slot size when a path
    // fills it without a terminator.
    for (int i = 0; i < qBound(0, m_rec->iStoragePathCount, kScheduleMaxPaths); ++i) {
        const QString path = QString::fromUtf8(
                m_rec->storage_path[i], int(strnlen(m_rec->storage_path[i], kSchedulePathBytes)));
        if (!path.isEmpty())
            stored << folderKey(path);
    }
    for (const QString &root : recordStorageRoots())
        addPathBox(folderKey(root), stored.contains(folderKey(root)));
    // A stored folder that is no storage root (any more) keeps its box.
    for (const QString &path : qAsConst(stored)) {
        // A stored folder listed twice gets one box, since the first addPathBox already put it
        // into m_folders.
        if (!m_folders.contains(path))
            addPathBox(path, true);
    }

    // A length not in the table, such as 15, falls back to index 0 (5 minutes).
    int fileIndex = 0;
    for (int i = 0; i < 7; ++i) {
        if (m_rec->time_file == kFileMinutes[i])
            fileIndex = i;
    }
    ui->m_cbxFileLength->setCurrentIndex(fileIndex);
    ui->m_chkAudio->setChecked(m_rec->audio_record == 1);
    ui->m_cbxStreamType->setCurrentIndex(
            m_rec->iDevCount > 0 && m_rec->dev_info[0].streamType != 0 ? 1 : 0);
}

recordAdvanceConfigDlg::~recordAdvanceConfigDlg() = default;

void recordAdvanceConfigDlg::addPathBox(const QString &folder, bool checked)
{
    auto *grid = static_cast<QGridLayout *>(ui->groupBox_3->layout());
    auto *box = new QCheckBox(QDir::toNativeSeparators(folder), ui->groupBox_3);
    box->setObjectName(QStringLiteral("m_chkPath%1").arg(m_pathBoxes.size()));
    box->setToolTip(folder);
    // A folder that is not an existing directory gets a greyed box that keeps its check, and OK
    // still stores it.
    box->setEnabled(QFileInfo(folder).isDir());
    box->setChecked(checked);
    const int i = m_pathBoxes.size();
    grid->addWidget(box, i / kBoxesPerRow, i % kBoxesPerRow);
    connect(box, &QCheckBox::clicked, this, &recordAdvanceConfigDlg::onCbxPathClicked);
    m_pathBoxes << box;
    m_folders << folder;
}

void recordAdvanceConfigDlg::onCbxPathClicked(bool)
{
    m_modified = true;
}

void recordAdvanceConfigDlg::on_m_btnOK_clicked()
{
    if (!m_rec) {
        reject();
        return;
    }
    // Marks the dialog modified only when the new value differs from the record's.
    auto change = [this](int32_t &field, int value) {
        if (field != value)
            m_modified = true;
        field = value;
    };
    change(m_rec->storage_type, ui->m_radioDelete->isChecked() ? 0 : 1);
    const int fileIndex = ui->m_cbxFileLength->currentIndex();
    // Indexes outside 0..6 store 30 minutes.
    change(m_rec->time_file,
           fileIndex >= 0 && fileIndex < 7 && fileIndex != 3 ? kFileMinutes[fileIndex] : 30);
    change(m_rec->audio_record, ui->m_chkAudio->isChecked() ? 1 : 0);
    const int stream = ui->m_cbxStreamType->currentIndex() == 1 ? 1 : 0;
    // Only the first entry is compared, but every entry of the array, used or not, gets the new
    // stream.
    if (m_rec->dev_info[0].streamType != stream)
        m_modified = true;
    for (RecordScheduleDevice &entry : m_rec->dev_info)
        entry.streamType = stream;

    // The whole path array is cleared so unused slots and each path's tail are zero.
    std::memset(m_rec->storage_path, 0, sizeof m_rec->storage_path);
    m_rec->iStoragePathCount = 0;
    for (int i = 0; i < m_pathBoxes.size() && m_rec->iStoragePathCount < kScheduleMaxPaths; ++i) {
        if (!m_pathBoxes[i]->isChecked())
            continue;
        const QByteArray path = (m_folders[i] + QLatin1Char('/')).toUtf8();
        // A folder whose UTF-8 text plus trailing '/' leaves no room for the terminator is dropped
        // without a message.
        if (path.size() >= kSchedulePathBytes)
            continue;
        std::memcpy(m_rec->storage_path[m_rec->iStoragePathCount++],
                    path.constData(),
                    size_t(path.size()));
    }

    // These three fields are set without touching m_modified. On the failure path below, the
    // record already holds the new settings and an empty folder list while the dialog stays open.
    if (m_rec->iStoragePathCount > 0) {
        m_rec->trigger_type = 0;
        m_rec->pre_record_time = 3;
        m_rec->alarm_record_time = 30;
        accept();
        return;
    }
    QMessageBox box(QMessageBox::Information,
                    tr("Hint"),
                    tr("Please add at least one video save path"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.button(QMessageBox::Ok)->setText(tr("OK"));
    box.button(QMessageBox::Cancel)->setText(tr("Cancel"));
    box.exec();
}

void recordAdvanceConfigDlg::on_m_btnCancle_clicked()
{
    reject();
}

void recordAdvanceConfigDlg::on_m_btnClose_clicked()
{
    reject();
}
