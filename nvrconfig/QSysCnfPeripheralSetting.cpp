/*
 * Shows the recorder's disks in a sorted table, keeps its disk-full policy in a combo box, and
 * formats a chosen disk. The disk list and the policy are read separately, each with its own flag.
 * updateControlsEnabled combines those flags with m_formatting: the policy box needs the policy
 * reply, the Format button needs the disk list, and neither works while a format runs. A changed
 * policy is sent as soon as the box changes, unless the change came from the recorder's reply.
 * Formatting looks up the selected row in m_records, then locks the page until the answer arrives
 * and reads the list again.
 */
#include "nvrconfig/QSysCnfPeripheralSetting.h"

#include "devconfig/DeviceConfigCmd.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "ui_QSysCnfPeripheralSetting.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include <vector>

namespace {

constexpr int kRecordRole = Qt::UserRole + 1; // on a row's first cell: the index of its disk record

} // namespace

QSysCnfPeripheralSetting::QSysCnfPeripheralSetting(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , ui(std::make_unique<Ui::QSysCnfPeripheralSetting>())
    , m_item(item)
{
    m_replyFlag = false;
    m_records.clear();
    ui->setupUi(this);
    ui->m_labelHardDiskFull->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->m_cbxHardDiskFull->setCurrentIndex(0);
    QTableWidget *table = ui->m_TableWidget;
    table->setColumnCount(4);
    table->horizontalHeader()->setDefaultSectionSize(147);
    table->setHorizontalHeaderLabels({tr("Device"), tr("Used Space"), tr("Capacity"), tr("State")});
    QFont headerFont = table->horizontalHeader()->font();
    headerFont.setWeight(QFont::Bold);
    table->horizontalHeader()->setFont(headerFont);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setShowGrid(true);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setStyleSheet(QStringLiteral("selection-background-color:lightblue;"));
    connect(ui->m_cbxHardDiskFull,
            SIGNAL(currentIndexChanged(int)),
            this,
            SLOT(onClickedComboBoxChangeHardDiskFull(int)));
    connect(ui->m_btnFormat, SIGNAL(clicked()), this, SLOT(onFormatBtnClicked()));
    // The wait label and the busy bar are plain children created here, not from the form, and only
    // setFormatting shows them.
    m_formatWait = new QLabel(tr("Formatting the disk, please wait..."), this);
    m_formatWait->setObjectName(QStringLiteral("m_labelFormatWait"));
    m_formatWait->hide();
    m_formatBusy = new QProgressBar(this);
    m_formatBusy->setRange(0, 0); // no figure to show: it runs until the answer
    m_formatBusy->setTextVisible(false);
    m_formatBusy->hide();
}

QSysCnfPeripheralSetting::~QSysCnfPeripheralSetting() = default;

void QSysCnfPeripheralSetting::layoutWidgets()
{
    ui->m_TableWidget->setGeometry(80, 50, 600, 300);
    ui->m_labelHardDiskFull->setGeometry(20, 370, 120, 22);
    ui->m_cbxHardDiskFull->setGeometry(155, 370, 180, 22);
    ui->m_btnFormat->setGeometry(ui->m_TableWidget->geometry().right() - 105, 370, 85, 23);
    m_formatWait->setGeometry(80, 405, 360, 22);
    m_formatBusy->setGeometry(450, 409, 230, 14);
}

void QSysCnfPeripheralSetting::clearForDevice()
{
    // A skip still pending from an earlier policy reply must not swallow the user's first change
    // on the next recorder.
    m_replyFlag = false;
    m_listRead = false;
    m_policyRead = false;
    setFormatting(false); // what the previous recorder answers no longer counts
    m_records.clear();
    ui->m_TableWidget->setRowCount(0);
    ui->m_TableWidget->clearContents();
    {
        // The signal is blocked so that resetting to the first entry does not send a policy to the
        // new recorder.
        const QSignalBlocker quiet(ui->m_cbxHardDiskFull);
        ui->m_cbxHardDiskFull->setCurrentIndex(0);
    }
    updateControlsEnabled();
}

void QSysCnfPeripheralSetting::replyFailed(int replyType)
{
    // A failed policy read also drops any pending skip flag, because the index -1 set below is
    // blocked and never reaches the slot that would consume it.
    if (replyType == CMD_NVR_STORAGE_POLICY) {
        m_policyRead = false;
        m_replyFlag = false;
        const QSignalBlocker quiet(ui->m_cbxHardDiskFull);
        ui->m_cbxHardDiskFull->setCurrentIndex(-1);
    } else {
        m_listRead = false;
        m_records.clear();
        ui->m_TableWidget->setRowCount(0);
        ui->m_TableWidget->clearContents();
    }
    updateControlsEnabled();
}

void QSysCnfPeripheralSetting::updateControlsEnabled()
{
    // Each control needs its own reply read and no format running. With the list read but not the
    // policy, for example, only Format is usable.
    enableSaving(ui->m_cbxHardDiskFull, m_policyRead && !m_formatting);
    enableSaving(ui->m_btnFormat, m_listRead && !m_formatting);
}

void QSysCnfPeripheralSetting::setFormatting(bool formatting)
{
    m_formatting = formatting;
    m_formatWait->setVisible(formatting);
    m_formatBusy->setVisible(formatting);
    updateControlsEnabled();
}

void QSysCnfPeripheralSetting::requestDiskList()
{
    const int result = DeviceConfigCmd::instance()->getNetDVRSystemControl(
            m_host->currentLoginHandle(), CMD_NVR_DISK_LIST, 0, " ");
    // Said on the page when it is the one on show.
    awaitReply(CMD_NVR_DISK_LIST, result);
}

QString QSysCnfPeripheralSetting::sizeText(int mb, const std::string &text)
{
    // From 1024 MB up the size is shown in GB with one decimal, so 1536 gives "1.5GB". Below that
    // the recorder's own text is kept, so 512 with the text "512" gives "512MB".
    if (mb >= 1024)
        return QString::number(mb / 1024.0, 'f', 1) + QStringLiteral("GB");
    return QString::fromUtf8(text.c_str()) + QStringLiteral("MB");
}

int QSysCnfPeripheralSetting::hddNumber(const std::string &name)
{
    const size_t dash = name.rfind('-');
    // No dash, or a dash only at the first character, gives 1, so "sda" and "-3" both show as
    // HDD1.
    if (dash == std::string::npos || dash == 0)
        return 1;
    bool ok = false;
    // The text after the last dash must be a whole number: "disk-3" gives 3, while "disk-a" gives
    // 0.
    const int n = QString::fromStdString(name.substr(dash + 1)).toInt(&ok);
    return ok ? n : 0;
}

QString QSysCnfPeripheralSetting::stateText(int status) const
{
    switch (status) {
    case 0:
        return tr("Normal");
    case 1:
        return tr("Being Written");
    case 2:
        return tr("Abnormal");
    case 3:
        return tr("Caveat");
    default:
        return QString();
    }
}

int QSysCnfPeripheralSetting::parseHddInfo(const char *xml)
{
    if (!m_host->currentDevice())
        return -1;
    QTableWidget *table = ui->m_TableWidget;
    table->setRowCount(0);
    table->clearContents();
    m_records.clear();
    // The list is marked as read before the text is parsed, so an unreadable reply leaves an empty
    // table with the list flag set.
    m_listRead = true;
    updateControlsEnabled();

    NvrXmlElement root;
    if (!NvrReplyReader::readFirstElement(xml, &root))
        return -1;
    std::vector<HddInfo> disks;
    for (const NvrXmlElement &element : root.children) {
        // Only leaf children are disk entries; a child that has children of its own is skipped.
        if (element.hasChildNodes)
            continue;
        HddInfo disk;
        QString cells[4];
        for (const auto &a : element.attributes) {
            // Each attribute's leading integer is taken once; the string forms are used only for
            // the name and the size cells.
            const int n = NvrReplyReader::leadingInt(a.second);
            if (a.first == "DevIndex") {
                disk.devIndex = n;
            } else if (a.first == "DevName") {
                disk.devName = a.second;
                cells[0] = tr("HDD") + QString::number(hddNumber(a.second));
            } else if (a.first == "Used") {
                disk.used = n;
                cells[1] = sizeText(n, a.second);
            } else if (a.first == "Total") {
                disk.total = n;
                cells[2] = sizeText(n, a.second);
            } else if (a.first == "Status") {
                disk.status = n;
                cells[3] = stateText(n);
            } else if (a.first == "Mounted") {
                disk.mounted = n;
            } else if (a.first == "VerifyMark") {
                disk.verifyMark = n;
            }
        }
        if (disk.total == 0)
            continue; // no disk in that place
        const int row = table->rowCount();
        table->insertRow(row);
        for (int column = 0; column < 4; ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
        // The index into disks rides on the first cell, so it stays with its row through the sort
        // below. For example, the third disk parsed stores 2; if it sorts to row 0, m_records[0]
        // becomes disks[2].
        table->item(row, 0)->setData(kRecordRole, int(disks.size()));
        disks.push_back(disk);
    }
    // Sorted by the device text; each row then leads to the disk it shows.
    table->sortItems(0, Qt::AscendingOrder);
    for (int row = 0; row < table->rowCount(); ++row) {
        const int index = table->item(row, 0)->data(kRecordRole).toInt();
        // m_records is keyed by the sorted row number, which is what onFormatBtnClicked looks up
        // from the selection.
        m_records[row] = disks[size_t(index)];
    }
    return 0;
}

int QSysCnfPeripheralSetting::parseStoragePolicy(const char *xml)
{
    if (!m_host->currentDevice())
        return -1;
    NvrXmlElement e;
    if (!NvrReplyReader::readFlat(xml, &e))
        return -1;
    // A reply without StoragePolicy still marks the policy as read and leaves the box as it was.
    if (const std::string *policy = e.attribute("StoragePolicy")) {
        const int v = NvrReplyReader::leadingInt(*policy);
        // Values other than 0 and 1 clear the selection (index -1) rather than choosing an entry.
        const int index = v == 0 || v == 1 ? v : -1;
        // The flag is set only when the index really changes, because only then does
        // currentIndexChanged fire and come back to clear it.
        if (index != ui->m_cbxHardDiskFull->currentIndex()) {
            m_replyFlag = true; // the change it causes is the recorder's own, not sent back
            ui->m_cbxHardDiskFull->setCurrentIndex(index);
        }
    }
    m_policyRead = true;
    updateControlsEnabled();
    return 0;
}

void QSysCnfPeripheralSetting::onClickedComboBoxChangeHardDiskFull(int index)
{
    // This consumes the flag set by parseStoragePolicy, so the recorder's own value is not written
    // back to it.
    if (m_replyFlag) {
        m_replyFlag = false;
        return;
    }
    if (!maySave(m_policyRead, tr("Hint"), tr("Please Login Device First!")))
        return;
    SetTextWriter w = NvrRequestText::writer();
    w.open("StrategyConfig")
            .line(QByteArray("StoragePolicy = \"" + QByteArray::number(index) + '"').constData())
            .line("/>");
    sendSet(CMD_NVR_SET_STORAGE_POLICY,
            w.text(),
            {tr("Hint"), tr("Config Success"), tr("Config Fail")});
}

void QSysCnfPeripheralSetting::onFormatBtnClicked()
{
    NvrResultBox *box = m_host->resultBox();
    const QList<QTableWidgetItem *> selected = ui->m_TableWidget->selectedItems();
    if (selected.isEmpty()) {
        box->show(tr("Hint"), tr("Please select a device"));
        return;
    }
    // Cells are selected one at a time, so the row of the first selected item is the row to
    // format.
    const int row = selected.first()->row();
    if (!confirm(tr("Hint"),
                 tr("Formating will Erase All Data in Selected Partition,Sure to Format?")))
        return;
    // The record lookup comes after the confirmation; a row with no record sends nothing.
    const auto record = m_records.find(row);
    if (record == m_records.end())
        return;
    // Erasing a disk goes only to a logged-in recorder, the one shown.
    if (!maySave(m_listRead, tr("Hint"), tr("Please Login Device First!")) || m_formatting)
        return;
    // The recorder is sent the disk's own DevIndex and VerifyMark as read from the list, not the
    // table row.
    const QByteArray text
            = NvrRequestText::flat("FORMAT_PARAM",
                                   {{"DevIndex", QByteArray::number(record->second.devIndex)},
                                    {"VerifyMark", QByteArray::number(record->second.verifyMark)}});
    // The recorder answers once the format is over; until then the page
    // waits. Used space and state change either way: the list is read again.
    setFormatting(true);
    // The answer may arrive after the page is gone; the QPointer makes the callback do nothing in
    // that case.
    QPointer<QSysCnfPeripheralSetting> self(this);
    sendControl(CMD_NVR_FORMAT_DISK,
                text,
                {tr("Hint"), tr("Config Success"), tr("Config Fail")},
                [self](bool) {
                    if (!self)
                        return;
                    // Unlocking first means updateControlsEnabled runs on the current read flags
                    // before the new list arrives.
                    self->setFormatting(false);
                    self->requestDiskList();
                });
}
