/*
 * Modal dialog for batch device work over the online, channel-0 client devices listed in a
 * four-column table: address, type, file-system version and connection state. Column 0 carries the
 * check box, the sort key and the device pointer; the other handlers find rows by address or by
 * log-in handle. Status and reply handlers pass each event to m_run, which tracks the firmware
 * run, and write the text it returns into the state column. During an upgrade, two timers poll
 * upload progress and the checking phase. Every way out of the dialog kills both timers.
 */
#include "devmgmt/BatchOperationDlg.h"
#include "common/DeviceKind.h"

#include "common/Ipv4Text.h"
#include "device/CallbackRecords.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "devmgmt/ClientRegistry.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/DialogInput.h"
#include "ui_BatchOperationDlg.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimerEvent>
#include <cstring>

namespace {

// The static clock starts on the first call, so times count from that moment. The quint32 result
// wraps after 2^32 ms, about 49.7 days.
quint32 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return quint32(clock.elapsed());
}

} // namespace

BatchOperationDlg::BatchOperationDlg(QWidget *parent)
    : DropShadowWidget(parent)
    , ui(std::make_unique<Ui::BatchOperationDlg>())
    , m_clock(monotonicMs)
{
    ui->setupUi(this);
    setModal(true);
    styleCloseButton(ui->m_btnClose, QStringLiteral("mw_closA.png"));
    connect(ui->m_btnClose, SIGNAL(clicked()), this, SLOT(onbtnCloseclicked()));
    connect(ui->m_CancelBtn, SIGNAL(clicked()), this, SLOT(onbtnCancleClicked()));
    connect(ui->m_OneUpgradeFileBtn, SIGNAL(clicked()), this, SLOT(onOneUpgradeFileBtnClicked()));
    connect(ui->m_OneUpgradeBtn, SIGNAL(clicked()), this, SLOT(onOneUpgradeBtnClicked()));
    connect(ui->m_UpgradeFileBtn, SIGNAL(clicked()), this, SLOT(onUpgradeFileBtnClicked()));
    connect(ui->m_UpgradeBtn, SIGNAL(clicked()), this, SLOT(onUpgradeBtnClicked()));
    connect(ui->m_UploadFileBtn, SIGNAL(clicked()), this, SLOT(onUploadFileBtnClicked()));
    connect(ui->m_UploadBtn, SIGNAL(clicked()), this, SLOT(onUploadBtnClicked()));
    connect(ui->m_DownloadFileBtn, SIGNAL(clicked()), this, SLOT(onDownloadFileBtnClicked()));
    connect(ui->m_DownloadBtn, SIGNAL(clicked()), this, SLOT(onDownloadBtnClicked()));

    // Four columns; the code below sizes only the first three, and the last one stretches.
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
            {tr("IP"), tr("Device Type"), tr("File System Version"), tr("Connect State")});
    QTableView *view = ui->m_DevTableView;
    view->setModel(m_model);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setMouseTracking(true);
    m_header = view->horizontalHeader();
    m_header->setHighlightSections(false);
    m_header->setSectionsClickable(true);
    m_header->setStretchLastSection(true);
    // The columns fit the table: the last one, where results are written,
    // takes what the others leave.
    // The address column holds a check box and the longest dotted address.
    const QStyle *style = view->style();
    // Twice the focus margin plus one: a focus margin of 2 gives 6.
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // Never narrower than 120. Otherwise the widest dotted address plus the check indicator plus
    // three margins.
    const int ipWidth = qMax(
            120,
            view->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255"))
                    + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 3 * margin);
    // The version column gives up what the address column takes beyond 120, down to 160. An
    // ipWidth of 150 gives 250; an ipWidth of 260 gives 140, which is raised to 160.
    const int widths[] = {ipWidth, 110, qMax(160, 280 - (ipWidth - 120))};
    for (int c = 0; c < 3; ++c)
        view->setColumnWidth(c, widths[c]);
    connect(m_header, SIGNAL(sectionClicked(int)), this, SLOT(onDevTableViewSort(int)));

    // Read-only: the user cannot type a path into these fields.
    for (QLineEdit *edit : {ui->m_OneUpgradeFilelineEdit,
                            ui->m_UpgradeFilelineEdit,
                            ui->m_UploadFilelineEdit,
                            ui->m_DownloadFilelineEdit})
        edit->setReadOnly(true);
    ui->m_lblExplainTitle->setText(
            tr("The upgrade takes about 3 minutes.Do not power off during the process.After loading is successful")
            + QStringLiteral("\r\n") + tr("check whether the device version is updated"));
    QPalette red = ui->m_lblErrorTitle->palette();
    red.setColor(QPalette::All, QPalette::WindowText, QColor(255, 0, 0));
    ui->m_lblErrorTitle->setPalette(red);
    // Fills the table and clears any earlier run.
    reset();
}

BatchOperationDlg::~BatchOperationDlg()
{
    // Stops any timer still running before the members that timerEvent uses are destroyed.
    killTimers();
}

// Applies from the next startFirmwareTimers; timers already running keep their old intervals.
void BatchOperationDlg::setTimerIntervals(int progressMs, int checkMs)
{
    m_progressMs = progressMs;
    m_checkMs = checkMs;
}

// A timer id of 0 means no timer, so only live ids are killed; zeroing them afterwards makes a
// second call do nothing.
void BatchOperationDlg::killTimers()
{
    if (m_progressTimerId)
        killTimer(m_progressTimerId);
    if (m_checkTimerId)
        killTimer(m_checkTimerId);
    m_progressTimerId = 0;
    m_checkTimerId = 0;
}

// Existing timers are killed first, so a second start never leaves an earlier timer firing. Only
// the progress timer asks for precise timing.
void BatchOperationDlg::startFirmwareTimers()
{
    killTimers();
    m_progressTimerId = startTimer(m_progressMs, Qt::PreciseTimer);
    m_checkTimerId = startTimer(m_checkMs);
}

// Rebuilds the table from scratch: offline devices and devices with a channel other than 0 are
// left out. addDeviceRow drops repeats of the same address.
void BatchOperationDlg::reset()
{
    m_model->removeRows(0, m_model->rowCount());
    if (DeviceManager *devices = clientRegistry()) {
        QMap<QString, LiveDevice *> all;
        devices->getDevices(&all);
        for (LiveDevice *device : qAsConst(all)) {
            if (device->channel != 0 || device->state != DeviceState::Online)
                continue;
            addDeviceRow(device);
        }
    }
    // A new run: the last one's timers and bookkeeping end here.
    killTimers();
    m_run.clear();
}

// Every close, accept, reject and Escape passes through done, so the timers never outlive the
// dialog's session.
void BatchOperationDlg::done(int result)
{
    killTimers(); // on every way out, Escape included
    DropShadowWidget::done(result);
}

// The device pointer is stored in column 0 as a quintptr under kRecordRole. Gives null when the
// row has no column-0 item.
LiveDevice *BatchOperationDlg::rowDevice(int row) const
{
    const QStandardItem *item = m_model->item(row, 0);
    return item ? reinterpret_cast<LiveDevice *>(item->data(kRecordRole).value<quintptr>())
                : nullptr;
}

// A checked row whose item carries no device pointer is left out.
QList<int> BatchOperationDlg::checkedRows() const
{
    QList<int> out;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row, 0);
        if (item && item->checkState() == Qt::Checked && rowDevice(row))
            out << row;
    }
    return out;
}

// Returns -1 for a null device, -2 when a row already has this address, and 0 when a row was
// added.
int BatchOperationDlg::addDeviceRow(LiveDevice *device)
{
    if (!device)
        return -1;
    const QString address = fieldString(device->address);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, 0)->text() == address)
            return -2;
    }
    auto *ip = new QStandardItem(address);
    // Column 0 sorts on ipv4SortKey rather than on the text, and the type column sorts on
    // kindCode.
    ip->setData(ipv4SortKey(address), kSortRole);
    ip->setData(QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(device)), kRecordRole);
    ip->setCheckable(true);
    ip->setCheckState(Qt::Unchecked);
    // Only recorder-by-address and single-by-address kinds get a type text; any other kind leaves
    // the cell empty, as any state other than online or offline does below.
    const QString kind = device->kind == DeviceKind::RecorderByAddress ? tr("NVR")
                         : device->kind == DeviceKind::SingleByAddress ? tr("IPC")
                                                                       : QString();
    auto *type = new QStandardItem(kind);
    type->setData(kindCode(device->kind), kSortRole);
    const QString version = fieldString(device->version);
    auto *versionItem = new QStandardItem(version);
    versionItem->setData(version, kSortRole);
    const QString state = device->state == DeviceState::Online    ? tr("connection succeed")
                          : device->state == DeviceState::Offline ? tr("Connection failed")
                                                                  : QString();
    m_model->appendRow({ip, type, versionItem, new QStandardItem(state)});
    return 0;
}

// Removes the first row with the device's address. Returns 0 whether or not a row was found.
int BatchOperationDlg::removeDeviceRow(LiveDevice *device)
{
    if (!device)
        return -1;
    const QString address = fieldString(device->address);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, 0)->text() == address) {
            m_model->removeRow(row);
            break;
        }
    }
    return 0;
}

// Writes to the first row whose device has this log-in handle, creating the state cell if it is
// missing. Nothing happens when no row matches.
void BatchOperationDlg::setStateText(int loginHandle, const QString &text)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const LiveDevice *device = rowDevice(row);
        if (device && device->loginHandle == loginHandle) {
            QStandardItem *item = m_model->item(row, 3);
            if (!item) {
                item = new QStandardItem;
                m_model->setItem(row, 3, item);
            }
            item->setText(text);
            return;
        }
    }
}

// Sets the version text of the row with this address and, for recorders, tells m_run that the
// version arrived.
int BatchOperationDlg::updateDeviceVersion(LiveDevice *device)
{
    if (!device)
        return -1;
    const QString address = fieldString(device->address);
    const QString version = fieldString(device->version);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, 0)->text() != address)
            continue;
        if (QStandardItem *item = m_model->item(row, 2)) {
            item->setText(version);
        } else {
            item = new QStandardItem(version);
            item->setData(version, kSortRole);
            m_model->setItem(row, 2, item);
        }
        break;
    }
    if (isRecorderKind(device->kind))
        m_run.onRecorderVersion(device->loginHandle);
    // Sorting by header click uses kSortRole, not the display text.
    m_model->setSortRole(kSortRole);
    return 0;
}

// BatchText::None, and anything not listed, gives an empty string.
QString BatchOperationDlg::textOf(BatchText text) const
{
    switch (text) {
    case BatchText::UploadFinish:
        return tr("Upload finish");
    case BatchText::UploadFailed:
        return tr("Upload failed");
    case BatchText::DownloadFinish:
        return tr("Download finish");
    case BatchText::DownloadFailed:
        return tr("Download failed");
    case BatchText::ConfigUploadSuccess:
        return tr("Config file upload success");
    case BatchText::ConfigUploadFailed:
        return tr("Config file upload failed");
    case BatchText::Rebooting:
        return tr("Rebooting devices......");
    case BatchText::CannotUpgrade:
        return tr("The file can not upgrade");
    case BatchText::None:
        break;
    }
    return QString();
}

void BatchOperationDlg::onDeviceStatus(const DeviceStatusRecord *status)
{
    if (!status)
        return;
    LiveDevice *device = clientDeviceByHandle(status->loginHandle);
    if (!device)
        return;
    const int code = status->status;
    // Status 4 only adds the row and returns before m_run sees it.
    if (code == 4) {
        addDeviceRow(device);
        return;
    }
    // m_run gets every other status, including the ones that remove the row, before the row is
    // touched.
    const BatchText text = m_run.onStatus(status->loginHandle, code, m_clock());
    if (code == 2 || code == 3 || code == 5) {
        removeDeviceRow(device);
        return;
    }
    if (text != BatchText::None)
        setStateText(status->loginHandle, textOf(text));
}

int BatchOperationDlg::onDeviceReply(const DeviceMessageRecord *reply)
{
    // Returns -1 when the reply is null or its handle belongs to no client device, and 0
    // otherwise.
    LiveDevice *device = reply ? clientDeviceByHandle(reply->loginHandle) : nullptr;
    if (!device)
        return -1;
    const BatchText text
            = m_run.onReply(reply->loginHandle, reply->type, isRecorderKind(device->kind));
    if (text == BatchText::Rebooting && isSingleKind(device->kind)) {
        // The camera took the firmware: its version and identify texts are
        // stale until the answer after its next log-in fills them again. A
        // refused file leaves them as they were.
        std::memset(device->version, 0, sizeof device->version);
        std::memset(device->firmwareId, 0, sizeof device->firmwareId);
    }
    if (text != BatchText::None)
        setStateText(reply->loginHandle, textOf(text));
    return 0;
}

// Ascending when m_sortOrderFlag is 1, descending otherwise. The flag then flips between 1 and 2
// on every click, whatever the column: clicking column 0 sorts ascending, and then clicking column
// 2 sorts descending.
void BatchOperationDlg::onDevTableViewSort(int index)
{
    m_header->setSortIndicatorShown(true);
    const Qt::SortOrder order = m_sortOrderFlag == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_model->sort(index, order);
    m_header->setSortIndicator(index, order);
    m_sortOrderFlag = m_sortOrderFlag == 1 ? 2 : 1;
}

// Timer ids other than the two stored ones are ignored.
void BatchOperationDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_progressTimerId)
        progressTick();
    else if (event->timerId() == m_checkTimerId)
        checkTick();
}

// Polls only rows whose state text contains the "Firmware Uploading" text. A percentage such as 42
// becomes "Firmware Uploading(42%)", which still matches; 100 writes "Upgrading...", which does
// not, so the row leaves the polling.
void BatchOperationDlg::progressTick()
{
    const QString uploading = tr("Firmware Uploading");
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *state = m_model->item(row, 3);
        const LiveDevice *device = rowDevice(row);
        if (!state || !device || !state->text().contains(uploading))
            continue;
        const int handle = device->loginHandle;
        const int progress = zentrikApi().getUpgradeProgress(handle);
        if (progress == 100) {
            setStateText(handle, tr("Upgrading..."));
        } else if (progress == 0) {
            setStateText(handle, uploading);
        } else if (progress > 0 && progress < 100) {
            setStateText(handle, uploading + QStringLiteral("(%1%)").arg(progress));
        } else if (progress == -1) {
            setStateText(handle, tr("Upload failed!"));
            m_run.onUploadFailed(handle);
        }
    }
}

// A negative elapsedSeconds from m_run marks a row whose check ran out of time.
void BatchOperationDlg::checkTick()
{
    for (const BatchRunState::CheckTick &tick : m_run.checkTick(m_clock())) {
        if (tick.elapsedSeconds >= 0)
            setStateText(tick.loginHandle,
                         tr("Checking file") + QStringLiteral("%1(s)").arg(tick.elapsedSeconds));
        else
            setStateText(tick.loginHandle, tr("Checking file timeout, upgrade failed"));
    }
    // Nothing left to poll or to wait for.
    if (!m_run.upgrading())
        killTimers();
}

// exec runs a nested event loop, so timers and device events are still handled while the box is
// open.
void BatchOperationDlg::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, this);
    box.exec();
}

// Clears the error line and the upgrade and upload file fields before rejecting; done() kills the
// timers again.
void BatchOperationDlg::onbtnCloseclicked()
{
    killTimers();
    ui->m_lblErrorTitle->clear();
    ui->m_UpgradeFilelineEdit->clear();
    ui->m_UploadFilelineEdit->clear();
    reject();
}

// Cancel behaves exactly like the close button.
void BatchOperationDlg::onbtnCancleClicked()
{
    onbtnCloseclicked();
}
