// The page's actions on found devices: network settings of one device,
// new addresses for several, full netcom, factory defaults (after a
// question); and the batch dialog for client devices. The searched table's
// record copy and the search list's entry of a device are kept in step;
// only what a device took is written into either.
#include "devmgmt/DeviceManageWidget.h"

#include "device/LibraryApi.h"
#include "devmgmt/BatchOperationDlg.h"
#include "devmgmt/ModifyAllIPDlg.h"
#include "devmgmt/ModifyNetInfoDlg.h"
#include "devmgmt/SearchedDevice.h"
#include "ui_DeviceManageWidget.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QStandardItemModel>
#include <memory>

void DeviceManageWidget::onModifyIPBtnClicked()
{
    // A view without a selection model counts as having no selection.
    const QModelIndexList selected
            = ui->m_SearchDevTableView->selectionModel()
                      ? ui->m_SearchDevTableView->selectionModel()->selectedRows()
                      : QModelIndexList();
    if (selected.isEmpty()) {
        tellSelectDeviceFirst();
        return;
    }
    // Only the first selected row is used; the searched table allows a single selection.
    const int row = selected.first().row();
    SearchResultRow *record = rowRecord(row);
    const QStandardItem *ipItem = m_searchModel->item(row, SearchIp);
    if (!record || !ipItem)
        return;
    SearchResultRow *entry = nullptr;
    // The search-list entry is the first one whose address matches the address shown in the row.
    for (SearchResultRow &candidate : m_searchResults) {
        if (searchFieldText(candidate.info.ip, sizeof candidate.info.ip) == ipItem->text()) {
            entry = &candidate;
            break;
        }
    }
    if (!entry)
        return;
    // The dialog edits a copy. Only on Accepted is the copy written into both the list entry and
    // the row's record, and then into the address cell; a rejection changes neither.
    SearchDevInfo working = entry->info;
    // unique_ptr deletes the dialog when the handler ends, even though it has a parent.
    std::unique_ptr<ModifyNetInfoDlg> dialog(new ModifyNetInfoDlg(this));
    dialog->setDevice(&working, entry->searchIndex);
    if (dialog->exec() != QDialog::Accepted)
        return;
    entry->info = working;
    record->info = working;
    setSearchedAddress(row, searchFieldText(working.ip, sizeof working.ip));
}

void DeviceManageWidget::onModifyAllIPBtnClicked()
{
    QList<SearchResultRow> rows;
    // Rows are marked by the check state of their column-0 item. Checked rows without a record are
    // skipped, and the dialog gets copies.
    for (int row = 0; row < m_searchModel->rowCount(); ++row) {
        const QStandardItem *item = m_searchModel->item(row, SearchIp);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        if (const SearchResultRow *record = rowRecord(row))
            rows << *record;
    }
    if (rows.isEmpty()) {
        tellSelectDeviceFirst();
        return;
    }
    std::unique_ptr<ModifyAllIPDlg> dialog(new ModifyAllIPDlg(this));
    dialog->setDevices(rows);
    if (dialog->exec() != QDialog::Accepted)
        return;
    QList<SearchResultRow> changed;
    // The dialog's changed rows are applied to the table and the list; the refused addresses are
    // joined into one hint, such as "a, b".
    dialog->getDeviceList(&changed);
    applyModifiedSearchRows(changed);
    const QStringList refused = dialog->refusedDevices();
    if (!refused.isEmpty())
        showHint(tr("These devices did not take the new address: %1")
                         .arg(refused.join(QStringLiteral(", "))));
}

void DeviceManageWidget::setNetcomState(bool open)
{
    int checked = 0;
    for (int row = 0; row < m_searchModel->rowCount(); ++row) {
        const QStandardItem *item = m_searchModel->item(row, SearchIp);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        // Every checked row is counted, including ineligible and refused ones, so the hint appears
        // only when no row is checked.
        ++checked;
        SearchResultRow *record = rowRecord(row);
        if (!record || !isNetcomEligible(record->info, open))
            continue;
        // The device gets a copy with the byte set to 1 or 0. Only a return of 0 writes the byte
        // into the record, the cell and the list entry found by serial.
        SearchDevInfo sent = record->info;
        sent.netcomState = open ? 1 : 0;
        if (zentrikApi().setSearchedDeviceNet(record->searchIndex, &sent) != 0)
            continue; // the device keeps its shown and stored state
        record->info.netcomState = sent.netcomState;
        const QString text = open ? tr("Open") : tr("Close");
        QStandardItem *netcom = m_searchModel->item(row, SearchNetcom);
        netcom->setText(text);
        // The sort key is the same text, so this column sorts alphabetically.
        netcom->setData(text, kSortRole);
        if (SearchResultRow *entry = searchListEntryBySerial(record->info.serial))
            entry->info.netcomState = sent.netcomState;
    }
    m_searchModel->setSortRole(kSortRole);
    if (checked == 0)
        tellSelectDeviceFirst();
}

void DeviceManageWidget::onOpenAllNetBtnClicked()
{
    setNetcomState(true);
}

void DeviceManageWidget::onCloseAllNetBtnClicked()
{
    setNetcomState(false);
}

void DeviceManageWidget::onRestoreBtnClicked()
{
    const QModelIndexList selected
            = ui->m_SearchDevTableView->selectionModel()
                      ? ui->m_SearchDevTableView->selectionModel()->selectedRows()
                      : QModelIndexList();
    if (selected.isEmpty()) {
        tellSelectDeviceFirst();
        return;
    }
    const SearchResultRow *record = rowRecord(selected.first().row());
    if (!record)
        return;
    const QString address = searchFieldText(record->info.ip, sizeof record->info.ip);
    if (!askConfigQuestion(this,
                           tr("Hint"),
                           tr("Restore the factory settings of the device %1? Its settings, "
                              "its address among them, are lost.")
                                   .arg(address)))
        return;
    // A failure shows a non-blocking hint; only a success waits for the operator through exec.
    if (zentrikApi().restoreSearchedDevice(record->searchIndex, &record->info) != 0) {
        showHint(tr("The device %1 did not restore its factory settings").arg(address));
        return;
    }
    // Waits for the operator; a hint still open is hidden first, or the box
    // would stay as it was shown, not modal.
    m_hintBox->hide();
    m_hintBox->setTitle(tr("Hint"));
    m_hintBox->setMessage(tr("Restore success"));
    m_hintBox->exec();
}

void DeviceManageWidget::onBatchUpgradeBtnClicked()
{
    // The dialog is made once, so it is reset before each run.
    m_batchDlg->reset();
    m_batchDlg->exec();
}
