// RecordSchedule: adding and deleting strategies, the week's patterns and its
// save, the advanced settings and the strategy's save.
#include "recording/RecordSchedule.h"

#include "common/StoreResult.h"
#include "recording/AddstrategyDlg.h"
#include "recording/RecordManager.h"
#include "recording/StrategyName.h"
#include "recording/TimeRangeCtrl.h"
#include "recording/recordAdvanceConfigDlg.h"
#include "ui_RecordSchedule.h"

#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cstring>

namespace {

// Fill colour of the ranges that the "All day" and "Workday" patterns draw.
constexpr QRgb kPatternFill = 0xFFB9CC88;

} // namespace

void RecordSchedule::on_m_btnAddSchedule_clicked()
{
    QString name;
    AddstrategyDlg dialog(&name, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    name = name.trimmed();
    // A name already shown counts as taken: the default strategy is shown
    // under its translated name.
    if (name.isEmpty() || !m_engine || m_engine->hasSchedule(name)
        || name == shownStrategyName(QLatin1String(kDefaultStrategyName)))
        return;
    // A new strategy is shown with the "All day" pattern checked.
    checkPattern("btn_every_day");
    // When the engine refuses the add, saveRefused reports the store's result and no tree item is
    // made.
    const int added = m_engine->addSchedule(name);
    if (added != 0) {
        saveRefused(added);
        return;
    }
    QStandardItem *item = addScheduleItem(name);
    m_curScheduleName = name;
    showScheduleByName(name);
    if (item)
        ui->m_treeRecordSchedule->setCurrentIndex(item->index());
    ui->m_treeRecordSchedule->setFocus(Qt::OtherFocusReason);
}

void RecordSchedule::on_m_btnDelSchedule_clicked()
{
    QStandardItem *item = m_scheduleModel->itemFromIndex(ui->m_treeRecordSchedule->currentIndex());
    if (!item || !m_engine)
        return;
    const QString name = storedNameOf(item);
    // The default strategy can never be deleted.
    if (isDefaultStrategy(name))
        return;
    auto rec = std::make_unique<RecordScheduleInfo>();
    std::memset(rec.get(), 0, sizeof *rec);
    // An item with no parent is the tree's root and is not a strategy.
    if (!item->parent() || m_engine->getSchedule(name, rec.get()) != 0)
        return;
    const bool recording = rec->turn_on != 0 && runningFlag(name);
    if (!ask(recording ? tr("The strategy is in the record, are you sure you want to delete it?")
                       : tr("Are you sure you want to delete this strategy?")))
        return;
    // The strategy is stopped and its flag cleared before the delete, so a refused delete leaves
    // it stored but not running.
    m_engine->stopSchedule(name);
    runningFlag(name) = false;
    ui->m_btnOn->setText(tr("Enable"));
    const int deleted = m_engine->deleteSchedule(name);
    if (deleted != 0) {
        hint(storeRefusalText(tr("The strategy could not be deleted."), deleted), false);
        return;
    }
    item->parent()->removeRow(item->row());
    // The view follows whatever item became current after the row was removed.
    on_m_treeRecordSchedule_clicked(ui->m_treeRecordSchedule->currentIndex());
}

void RecordSchedule::onBtnEveryDayClicked(bool)
{
    // Each of the seven strips is covered whole and disabled, so nothing can be edited until
    // "Custom" enables the strips again.
    for (TimeRangeCtrl *strip : m_timeRangeCtrls) {
        strip->clearRanges();
        strip->setWholeDay(0, kPatternFill);
        strip->setEnabled(false);
    }
}

void RecordSchedule::onBtnWorkDayClicked(bool)
{
    // Strips 0 to 4 get one range from 8:00:00 to 17:59:59. Strips 5 and 6 stay empty.
    for (int i = 0; i < 7; ++i) {
        TimeRangeCtrl *strip = m_timeRangeCtrls[i];
        strip->clearRanges();
        strip->setEnabled(false);
        if (i >= 5)
            continue;
        auto range = std::make_shared<_TimeRangeRecord>();
        range->enabled = true;
        range->start = strip->secsAt(8, 0, 0);
        range->end = strip->secsAt(17, 59, 59);
        range->lineColour = 0;
        range->fillColour = kPatternFill;
        strip->addRange(range);
    }
}

void RecordSchedule::onBtnCustomClicked(bool)
{
    // The strips are drawn again from the page's copy, which brings back what was stored before a
    // pattern was clicked.
    showDayRanges(*m_curSchedule);
    checkPattern("btn_custom");
    setRowsEnabled(true);
}

void RecordSchedule::onBtnSaveTimeClicked(bool)
{
    // Each strip's ranges become minutes from the day's start. The end is rounded up one minute
    // and capped at 1440, and ranges past kScheduleMaxRanges are dropped. For example, 8:00:00 to
    // 17:59:59 gives 28800/60 = 480 and 64799/60 + 1 = 1080.
    for (int i = 0; i < 7; ++i) {
        TimeRangeCtrl *strip = m_timeRangeCtrls[i];
        RecordScheduleDay &day = m_curSchedule->schedule_time[i];
        const QList<TimeRangePtr> ranges = strip->ranges();
        day.range_count = 0;
        for (const TimeRangePtr &range : ranges) {
            if (day.range_count >= kScheduleMaxRanges)
                break;
            const qint64 start = std::max<qint64>(0, range->start - strip->dayStartSecs()) / 60;
            const qint64 end = std::min<qint64>(
                    1440, std::max<qint64>(0, range->end - strip->dayStartSecs()) / 60 + 1);
            day.ranges[day.range_count].start = int16_t(start);
            day.ranges[day.range_count].end = int16_t(end);
            ++day.range_count;
        }
    }
    // The patterns change only the strips; nothing reaches the engine until this store.
    storeSchedule(m_curSchedule.get());
}

void RecordSchedule::on_m_btnAdvance_clicked()
{
    auto copy = std::make_unique<RecordScheduleInfo>(*m_curSchedule);
    recordAdvanceConfigDlg dialog(copy.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A restart is marked only for a strategy the page started and only when the dialog reports a
    // change.
    if (runningFlag(copy->name))
        m_restartNeeded = dialog.modified();
    *m_curSchedule = *copy;
    on_m_btnSave_clicked();
}

void RecordSchedule::on_m_btnSave_clicked()
{
    if (m_curSchedule->iDevCount <= 0) {
        hint(tr("Please add at least one device"), true);
        return;
    }
    if (m_curSchedule->iStoragePathCount <= 0) {
        hint(tr("Please add at least one video save path"), true);
        return;
    }
    // The strips' ranges are written into the page's copy before it is stored.
    onBtnSaveTimeClicked(false);
    // For a restart, the strategy is stopped before the store and the on/off handler runs after
    // it, so it is switched on again with the stored settings.
    const bool restart = m_restartNeeded && runningFlag(m_curSchedule->name);
    if (restart) {
        m_restartNeeded = false;
        auto rec = std::make_unique<RecordScheduleInfo>(*m_curSchedule);
        stopOneSchedule(rec.get());
    }
    storeSchedule(m_curSchedule.get());
    if (restart)
        on_m_btnOn_clicked();
}
