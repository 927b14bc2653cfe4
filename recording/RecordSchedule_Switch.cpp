// RecordSchedule: starting and stopping strategies: at start-up, the on/off
// button, "Start record" / "Stop record" of the tree's menu, shutdown, the
// live view's group requests and a strategy the engine gave up.
#include "recording/RecordSchedule.h"

#include "recording/RecordManager.h"
#include "recording/RecordSpace.h"
#include "recording/ScheduleText.h"
#include "recording/StrategyName.h"
#include "ui_RecordSchedule.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <cstring>

namespace {

// Clamps the path count to 0..kScheduleMaxPaths so a bad count cannot index past storage_path, and
// reads each path's bytes only up to the first zero or kSchedulePathBytes.
QStringList pathsOf(const RecordScheduleInfo &rec)
{
    QStringList paths;
    for (int i = 0; i < qBound(0, rec.iStoragePathCount, kScheduleMaxPaths); ++i)
        paths << QString::fromUtf8(rec.storage_path[i],
                                   int(strnlen(rec.storage_path[i], kSchedulePathBytes)));
    return paths;
}

// Lines of a message, at most kMaxLines of them and then how many more.
constexpr int kMaxLines = 10;

} // namespace

// For example, 13 lines give the first 10 and then "and 3 more", all joined with newlines.
QString RecordSchedule::listLines(const QStringList &lines)
{
    QStringList shown = lines.mid(0, kMaxLines);
    if (lines.size() > kMaxLines)
        shown << tr("and %1 more").arg(lines.size() - kMaxLines);
    return shown.join(QLatin1Char('\n'));
}

// At start-up every strategy's running flag is cleared first. A strategy is started only if it is
// stored with turn_on set, has a device and a path, and one of its paths passes
// RecordSpace::canStart. The rest are collected into one message.
void RecordSchedule::startStoredSchedules()
{
    if (!m_engine)
        return;
    QList<RecordScheduleInfo> list;
    m_engine->getScheduleList(&list);
    QStringList noRoom; // "<strategy>: <paths>" of those that stay stopped
    for (const RecordScheduleInfo &listed : qAsConst(list)) {
        const QString name = scheduleName(listed);
        // Cleared for every listed strategy, including switched-off ones, so the flag map holds
        // only what is started below.
        runningFlag(name) = false;
        if (listed.turn_on == 0)
            continue;
        auto rec = std::make_unique<RecordScheduleInfo>();
        // Zeroed first, so any field getSchedule leaves unset reads as zero, and the count checks
        // below then skip the strategy.
        std::memset(rec.get(), 0, sizeof *rec);
        m_engine->getSchedule(name, rec.get());
        if (rec->iDevCount < 1 || rec->iStoragePathCount < 1)
            continue;
        // Room as the volume allows (a small volume needs less than 1 GiB).
        const QStringList paths = pathsOf(*rec);
        bool room = false;
        for (int i = 0; i < paths.size() && !room; ++i) {
            // A folder that does not exist yet is made, so its volume's free space can be read;
            // the loop stops at the first path with room.
            QDir().mkpath(paths[i]);
            room = RecordSpace::canStart(RecordSpace::read(paths[i]));
        }
        // No save happens here, so the stored turn_on stays set and the strategy is tried again at
        // the next start-up.
        if (!room) {
            noRoom << QStringLiteral("%1: %2").arg(shownStrategyName(name),
                                                   paths.join(QStringLiteral(", ")));
            continue;
        }
        runningFlag(name) = true;
        m_engine->startRecordSchedule(name);
    }
    if (noRoom.isEmpty())
        return;
    // Said once the page is up (this runs while it is being made).
    const QString text
            = tr("These strategies are switched on but cannot start: no save path has enough "
                 "free space.")
              + QLatin1Char('\n') + listLines(noRoom);
    // The lambda captures the text by value because the locals are gone when it runs; with this as
    // context, Qt drops the call if the page is destroyed first.
    QTimer::singleShot(0, this, [this, text] { tell(text); });
}

// Toggles the current strategy. The page's running flag decides the direction, not the stored
// turn_on. The new turn_on goes into the page copy, the engine and the store; a nonzero save
// result goes to saveRefused.
void RecordSchedule::on_m_btnOn_clicked()
{
    if (!m_engine)
        return;
    auto rec = std::make_unique<RecordScheduleInfo>();
    std::memset(rec.get(), 0, sizeof *rec);
    m_engine->getSchedule(m_curScheduleName, rec.get());
    if (rec->iDevCount <= 0) {
        hint(tr("Please add at least one device"), false);
        return;
    }
    if (rec->iStoragePathCount <= 0) {
        hint(tr("Please add at least one video save path"), false);
        return;
    }
    // A reference into the flag map, so the assignment below updates the map itself.
    bool &running = runningFlag(rec->name);
    const bool on = !running;
    running = on;
    if (on) {
        rec->turn_on = 1;
        m_engine->startRecordSchedule(m_curScheduleName);
    } else {
        rec->turn_on = 0;
        m_engine->stopSchedule(m_curScheduleName);
    }
    setOnText(on);
    *m_curSchedule = *rec;
    m_engine->updateSchedule(rec.get());
    const int saved = m_engine->saveSchedule(rec.get());
    if (saved != 0)
        saveRefused(saved);
}

// The names are compared over the whole fixed-size field. Only turn_on is copied, and only when
// rec is the page's current strategy.
void RecordSchedule::keepTurnOn(const RecordScheduleInfo &rec)
{
    // The page's copy is stored whole by the next save; it must not bring
    // back the switch this strategy had before.
    if (std::memcmp(rec.name, m_curSchedule->name, sizeof rec.name) == 0)
        m_curSchedule->turn_on = rec.turn_on;
}

// Goes through the button handler only when the state differs, so its device and path checks and
// its saving apply, and asking for the present state does nothing.
void RecordSchedule::switchCurrentSchedule(bool on)
{
    if (isRunningFlagSet(m_curScheduleName) != on)
        on_m_btnOn_clicked();
}

void RecordSchedule::toggleCurrentSchedule()
{
    // "Close all video record" switches the strategy off, never on.
    switchCurrentSchedule(false);
}

// Offered only on the tree's first row. The two handlers set m_allStarted, so the menu offers Stop
// after a Start-all and Start after a Stop-all. The connections live only as long as the local
// menu.
void RecordSchedule::onCustomContextMenuRequested(const QPoint &pos)
{
    const QModelIndex index = ui->m_treeRecordSchedule->indexAt(pos);
    if (!index.isValid() || index.row() != 0)
        return;
    QMenu menu;
    if (m_allStarted == 0)
        connect(menu.addAction(tr("Start record")),
                &QAction::triggered,
                this,
                &RecordSchedule::onStartAllSchedule);
    else
        connect(menu.addAction(tr("Stop record")),
                &QAction::triggered,
                this,
                &RecordSchedule::onStopAllSchedule);
    menu.exec(QCursor::pos());
}

// Starts every listed strategy that has devices and paths and is not already running. Unlike
// start-up, free space is not checked here. Each started strategy is saved with turn_on 1.
void RecordSchedule::onStartAllSchedule()
{
    m_allStarted = 1;
    if (!m_engine)
        return;
    QList<RecordScheduleInfo> list;
    m_engine->getScheduleList(&list);
    for (RecordScheduleInfo &rec : list) {
        const QString name = scheduleName(rec);
        if (rec.iDevCount <= 0) {
            if (!isDefaultStrategy(name))
                continue;
            // A default strategy with no devices is filled in place in the list copy; that filled
            // record is what gets saved below. If it still has no devices, it is skipped.
            fillDefaultSchedule(&rec);
            if (rec.iDevCount <= 0)
                continue;
        }
        if (rec.iStoragePathCount <= 0 || runningFlag(name))
            continue;
        rec.turn_on = 1;
        runningFlag(name) = true;
        m_engine->startRecordSchedule(name);
        if (name == m_curScheduleName)
            setOnText(true);
        // Done before the save so the page copy's next save does not undo this switch.
        keepTurnOn(rec);
        m_engine->updateSchedule(&rec);
        const int saved = m_engine->saveSchedule(&rec);
        if (saved != 0)
            saveRefused(saved);
    }
}

// Only strategies whose flag is set are stopped. Each is saved with turn_on 0, so it stays off
// after a restart.
void RecordSchedule::onStopAllSchedule()
{
    m_allStarted = 0;
    if (!m_engine)
        return;
    QList<RecordScheduleInfo> list;
    m_engine->getScheduleList(&list);
    for (RecordScheduleInfo &rec : list) {
        const QString name = scheduleName(rec);
        if (!runningFlag(name))
            continue;
        rec.turn_on = 0;
        runningFlag(name) = false;
        m_engine->stopSchedule(name);
        if (name == m_curScheduleName)
            setOnText(false);
        keepTurnOn(rec);
        m_engine->updateSchedule(&rec);
        const int saved = m_engine->saveSchedule(&rec);
        if (saved != 0)
            saveRefused(saved);
    }
}

// Stops the strategy and clears its flag but leaves the stored turn_on alone, so a switched-on
// strategy stopped here starts again at the next start-up. Null does nothing; without an engine,
// only the flag and the button change.
void RecordSchedule::stopOneSchedule(const RecordScheduleInfo *rec)
{
    if (!rec)
        return;
    const QString name = scheduleName(*rec);
    runningFlag(name) = false;
    if (m_engine)
        m_engine->stopSchedule(name);
    if (name == m_curScheduleName)
        setOnText(false);
}

// Each strategy is read in full and passed to stopOneSchedule, so every stored switch survives the
// stop.
void RecordSchedule::stopAllSchedules()
{
    if (!m_engine)
        return;
    QList<RecordScheduleInfo> list;
    m_engine->getScheduleList(&list);
    for (const RecordScheduleInfo &listed : qAsConst(list)) {
        auto rec = std::make_unique<RecordScheduleInfo>();
        std::memset(rec.get(), 0, sizeof *rec);
        m_engine->getSchedule(scheduleName(listed), rec.get());
        stopOneSchedule(rec.get());
    }
}

void RecordSchedule::onRecordScheduleToStop(QString schName, int reason)
{
    if (!m_engine)
        return;
    auto rec = std::make_unique<RecordScheduleInfo>();
    std::memset(rec.get(), 0, sizeof *rec);
    // A strategy the engine cannot return is ignored: no flag, store or message changes.
    if (m_engine->getSchedule(schName, rec.get()) != 0)
        return;
    runningFlag(schName) = false;
    rec->turn_on = 0;
    m_engine->updateSchedule(rec.get());
    // The save result is kept so the message can say it failed; the stop goes ahead either way.
    const bool stored = m_engine->saveSchedule(rec.get()) == 0;
    m_engine->stopSchedule(schName);
    if (schName == m_curScheduleName)
        setOnText(false);
    // Runs after the save, so the page copy now holds turn_on 0 too.
    keepTurnOn(*rec);
    // Said whatever the reason: the strategy no longer records, and it stays
    // off after a restart, so the operator must switch it on again.
    QStringList lines;
    // Only the two space reasons add a cause line and the path list; any other reason gives just
    // the stopped line.
    if (reason == RECORD_STOP_NO_SPACE)
        lines << tr("There is not enough storage space to save the video file.");
    else if (reason == RECORD_STOP_FULL_POLICY)
        lines << tr("There is not enough disk space, the video will stop.");
    lines << tr("The strategy %1 has stopped recording and is switched off.")
                     .arg(shownStrategyName(schName));
    // The paths that are full, so the operator knows where to make room.
    if (reason == RECORD_STOP_NO_SPACE || reason == RECORD_STOP_FULL_POLICY)
        lines << tr("Save paths: %1").arg(pathsOf(*rec).join(QStringLiteral(", ")));
    if (!stored)
        lines << tr("The strategy could not be saved.");
    tell(lines.join(QLatin1Char('\n')));
}

// Only informs: no flag, switch or engine state changes, and the strategy keeps running. The last
// line reads "device (shown strategy name): detail".
void RecordSchedule::onRecordWriteFailed(QString schName, QString device, QString detail)
{
    tell(tr("A video file cannot be written. Recording of the device goes on when the file can "
            "be written again.")
         + QLatin1Char('\n')
         + QStringLiteral("%1 (%2): %3").arg(device, shownStrategyName(schName), detail));
}
