// The batch dialog's files: choosing them, and the four actions (one
// firmware file, a firmware folder, a configuration upload, configuration
// downloads). Paths go to the library in the local 8-bit encoding
// (firmware) or UTF-8 (configuration), at most 259 bytes.
#include "devmgmt/BatchOperationDlg.h"

#include "common/DeviceKey.h"
#include "common/LogCategories.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "devmgmt/FirmwareFile.h"
#include "ui_BatchOperationDlg.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

// A file system's root ("/" or a mount point) is no folder to take files from.
bool isRootFolder(const QString &path)
{
    // Cleaning the absolute path drops trailing slashes and dot parts, so the comparison with the
    // volume's root path matches however the folder was written.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean == QLatin1String("/") || QStorageInfo(clean).rootPath() == clean;
}

} // namespace

// The checks run in a fixed order and only the first that applies shows its message: an empty path
// wins over a busy run, and a firmware run wins over a configuration upload or download. A run of
// any kind blocks all four actions.
bool BatchOperationDlg::mayStart(const QString &path, const QString &emptyMessage)
{
    if (path.isEmpty()) {
        showMessage(emptyMessage);
        return false;
    }
    if (m_run.upgrading()) {
        showMessage(tr("Upgrading..."));
        return false;
    }
    if (m_run.uploading()) {
        showMessage(tr("Config file upload..."));
        return false;
    }
    if (m_run.downloading()) {
        showMessage(tr("Config file download..."));
        return false;
    }
    return true;
}

void BatchOperationDlg::onOneUpgradeFileBtnClicked()
{
    // Several files may be selected, but only the first goes into the line edit. The filters offer
    // .bin, .gz or anything, and no match against devices happens here.
    QFileDialog dialog(nullptr,
                       tr("Open"),
                       QStringLiteral("."),
                       tr("File(*.bin);;File(*.gz);;All Files(*.*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setViewMode(QFileDialog::Detail);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ui->m_OneUpgradeFilelineEdit->setText(dialog.selectedFiles().first());
}

void BatchOperationDlg::onUploadFileBtnClicked()
{
    QFileDialog dialog(nullptr, tr("Open"), QStringLiteral("."), tr("File(*.xml)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ui->m_UploadFilelineEdit->setText(dialog.selectedFiles().first());
}

// Starts on the desktop and returns an empty string when cancelled, which callers take as "keep
// the current folder".
QString BatchOperationDlg::chooseFolder()
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setViewMode(QFileDialog::List);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void BatchOperationDlg::onUpgradeFileBtnClicked()
{
    // A cancelled choice leaves the folder and its file list as they were; the hint is shown again
    // only when that kept list is empty.
    const QString path = chooseFolder();
    if (!path.isEmpty())
        setFirmwareFolder(path);
    else if (m_firmwareFiles.isEmpty())
        ui->m_lblErrorTitle->setText(
                tr("This directory does not upgrade firmware, please confirm"));
}

void BatchOperationDlg::setFirmwareFolder(const QString &path)
{
    // The root check comes before the list is cleared, so a refused root keeps the previous
    // folder's files. Otherwise the list is rebuilt from scratch, and the line edit shows the
    // folder even when it holds no firmware.
    if (isRootFolder(path)) {
        ui->m_lblErrorTitle->setText(tr("Disable selection of hard disk root directory"));
        return;
    }
    m_firmwareFiles.clear();
    collectFirmwareFiles(path);
    ui->m_UpgradeFilelineEdit->setText(path);
    if (m_firmwareFiles.isEmpty())
        ui->m_lblErrorTitle->setText(
                tr("This directory does not upgrade firmware, please confirm"));
}

void BatchOperationDlg::onDownloadFileBtnClicked()
{
    const QString path = chooseFolder();
    if (!path.isEmpty())
        setDownloadFolder(path);
}

void BatchOperationDlg::setDownloadFolder(const QString &path)
{
    if (isRootFolder(path)) {
        ui->m_lblErrorTitle->setText(tr("Disable selection of hard disk root directory"));
        return;
    }
    ui->m_DownloadFilelineEdit->setText(path);
}

void BatchOperationDlg::collectFirmwareFiles(const QString &path)
{
    // Walks depth-first in case-insensitive name order and enters real subfolders but not links to
    // folders, so a link loop cannot recurse forever. Only names ending in lower-case ".bin" are
    // kept, so "a.BIN" is skipped. The list's order decides which file upgradeFromFolder tries
    // first.
    const QDir folder(path);
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            collectFirmwareFiles(entry.filePath());
        } else if (entry.isFile()) {
            qCDebug(lcDevMgmt) << "File :" << entry.fileName();
            if (entry.fileName().endsWith(QLatin1String(".bin"), Qt::CaseSensitive))
                m_firmwareFiles << path + QLatin1Char('/') + entry.fileName();
        }
    }
}

void BatchOperationDlg::onOneUpgradeBtnClicked()
{
    const QString path = ui->m_OneUpgradeFilelineEdit->text();
    if (!mayStart(path, tr("Please select file to be upgraded!")))
        return;
    // QFile::encodeName gives the local 8-bit bytes the library takes. The limit counts bytes, so
    // a path with many non-ASCII characters can exceed 259 with fewer characters.
    const QByteArray local = QFile::encodeName(path);
    if (local.size() > kMaxPathBytes) {
        showMessage(tr("The file path is too long"));
        return;
    }
    // An empty list means no row is checked. The hint was already shown, and the previous run's
    // timers and entries are left alone.
    const QList<int> rows = firmwareRunRows();
    bool started = false;
    for (int row : rows) {
        LiveDevice *device = rowDevice(row);
        // Only camera kinds are matched against the file; other kinds get the upload without a
        // match. A failed match is reported on its own row and does not stop the other devices.
        if (isCameraKind(device->kind) && IsUpgradeFile(device, local.constData()) != 1) {
            setStateText(device->loginHandle, tr("Upgrade file match failed, Stop upgrad"));
            continue;
        }
        // startUpgrade comes before the OR so every device is tried; with the operands the other
        // way round, the first success would skip all later devices.
        started = startUpgrade(device, local) || started;
    }
    // Timers start only when at least one upload was accepted, so a run in which every device
    // refused leaves nothing ticking.
    if (started)
        startFirmwareTimers();
}

QList<int> BatchOperationDlg::firmwareRunRows()
{
    const QList<int> rows = checkedRows();
    if (rows.isEmpty()) {
        showMessage(tr("Please select the device for this operation"));
        return rows;
    }
    // A run that starts replaces the last one's progress and checks.
    killTimers();
    // Only firmware entries are cleared; mayStart has already required the configuration sets to
    // be empty.
    m_run.beginFirmwareRun();
    ui->m_lblErrorTitle->clear();
    return rows;
}

bool BatchOperationDlg::startUpgrade(LiveDevice *device, const QByteArray &localPath)
{
    // A non-zero return means the library refused the upload. The device then gets no entry, so
    // upgrading() does not count it and checkTick never times it out.
    if (zentrikApi().upgradeFirmware(device->loginHandle, localPath.constData()) != 0) {
        setStateText(device->loginHandle, tr("Upload failed"));
        return false;
    }
    setStateText(device->loginHandle, tr("Firmware Uploading..."));
    m_run.addUpgrade(device->loginHandle);
    return true;
}

bool BatchOperationDlg::upgradeFromFolder(LiveDevice *device)
{
    // Files are tried in collectFirmwareFiles' order. A file longer than 259 bytes, or one that
    // does not match the device, is passed over rather than ending the search.
    for (const QString &file : qAsConst(m_firmwareFiles)) {
        const QByteArray local = QFile::encodeName(file);
        if (local.size() > kMaxPathBytes || IsUpgradeFile(device, local.constData()) != 1)
            continue;
        return startUpgrade(device, local); // the remaining files are not tried
    }
    // Also reached when the folder yielded no files at all.
    setStateText(device->loginHandle, tr("Failure to match firmware files with devices"));
    return false;
}

void BatchOperationDlg::onUpgradeBtnClicked()
{
    if (!mayStart(ui->m_UpgradeFilelineEdit->text(), tr("Please select file to be upgraded!")))
        return;
    const QList<int> rows = firmwareRunRows();
    bool started = false;
    for (int row : rows) {
        LiveDevice *device = rowDevice(row);
        // Recorders are refused up front on their rows; every other checked device is matched
        // against the folder's files.
        if (isRecorderKind(device->kind)) {
            setStateText(device->loginHandle, tr("NVR does not support batch upgrades"));
            continue;
        }
        started = upgradeFromFolder(device) || started;
    }
    if (started)
        startFirmwareTimers();
}

void BatchOperationDlg::onUploadBtnClicked()
{
    const QString path = ui->m_UploadFilelineEdit->text();
    if (!mayStart(path, tr("Please select the config file!")))
        return;
    // Configuration paths go as UTF-8, so the byte limit is measured on the UTF-8 form, not on the
    // local 8-bit form used for firmware.
    const QByteArray utf8 = path.toUtf8();
    if (utf8.size() > kMaxPathBytes) {
        showMessage(tr("The file path is too long"));
        return;
    }
    bool started = false;
    // Unlike firmware runs, this starts no timers and clears nothing earlier; each accepted device
    // joins the set of uploads awaiting their outcome.
    for (int row : checkedRows()) {
        LiveDevice *device = rowDevice(row);
        if (zentrikApi().uploadConfigFile(device->loginHandle, utf8.constData()) == 0) {
            setStateText(device->loginHandle, tr("Config file upload..."));
            m_run.addConfigUpload(device->loginHandle);
            started = true;
        } else {
            setStateText(device->loginHandle, tr("Upload config file failed"));
        }
    }
    // The hint appears whenever no device accepted, whether no row was checked or every checked
    // device refused; a refusing row already says so.
    if (!started)
        showMessage(tr("Please select the device for this operation"));
}

void BatchOperationDlg::onDownloadBtnClicked()
{
    const QString folder = ui->m_DownloadFilelineEdit->text();
    if (!mayStart(folder, tr("Please select save path!")))
        return;
    bool started = false;
    for (int row : checkedRows()) {
        LiveDevice *device = rowDevice(row);
        // The address names the file: only a plain key becomes a file name.
        const QByteArray target = folder.toUtf8() + '/' + QByteArray(device->address) + ".xml";
        if (!isSafeDeviceKey(device->address) || target.size() > kMaxPathBytes
            || zentrikApi().downloadConfigFile(device->loginHandle, target.constData()) != 0) {
            setStateText(device->loginHandle, tr("Download config file failed"));
            continue;
        }
        setStateText(device->loginHandle, tr("Config file download..."));
        // The download stays in the set until its done, failed or off-line status removes it.
        m_run.addDownload(device->loginHandle);
        started = true;
    }
    if (!started)
        showMessage(tr("Please select the device for this operation"));
}
