// RecordSchedule: starting and stopping strategies: at start-up, the on/off
// button, "Start record" / "Stop record" of the tree's menu, shutdown, the
// live view's group requests and a strategy the engine gave up.
#include "recording/RecordSchedule.h"

#include "common/SystemUtils.h"
#include "recording/RecordManager.h"
#include "recording/ScheduleText.h"
#include "ui_RecordSchedule.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

#include <cstring>

void RecordSchedule::startStoredSchedules()
{
    if (!m_engine)
        return;
    QList<RecordScheduleInfo> list;
    m_engine->getScheduleList(&list);
    for (const RecordScheduleInfo &listed : qAsConst(list)) {
        const QString name = scheduleName(listed);
        runningFlag(name) = false;
        if (listed.turn_on == 0)
            continue;
        auto rec = std::make_unique<RecordScheduleInfo>();
        std::memset(rec.get(), 0, sizeof *rec);
        m_engine->getSchedule(name, rec.get());
        if (rec->iDevCount < 1 || rec->iStoragePathCount < 1)
            continue;
        bool room = false;
        for (int i = 0; i < qMin(rec->iStoragePathCount, kScheduleMaxPaths) && !room; ++i) {
            const QString path = QString::fromUtf8(
                    rec->storage_path[i], int(strnlen(rec->storage_path[i], kSchedulePathBytes)));
            QDir().mkpath(path);
            qint64 gib = 0;
            room = getDiskFreeGB(path, &gib) && gib >= RecordManager::kMinFreeGiBResume;
        }
        if (!room)
            continue;
        runningFlag(name) = true;
        m_engine->startRecordSchedule(name);
    }
}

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
    if (m_engine->saveSchedule(rec.get()) != 0)
        hint(tr("The strategy could not be saved."), false);
}

void RecordSchedule::keepTurnOn(const RecordScheduleInfo &rec)
{
    // The page's copy is stored whole by the next save; it must not bring
    // back the switch this strategy had before.
    if (std::memcmp(rec.name, m_curSchedule->name, sizeof rec.name) == 0)
        m_curSchedule->turn_on = rec.turn_on;
}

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
            if (name != QLatin1String("Default Strategy"))
                continue;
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
        keepTurnOn(rec);
        m_engine->updateSchedule(&rec);
        if (m_engine->saveSchedule(&rec) != 0)
            hint(tr("The strategy could not be saved."), false);
    }
}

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
        if (m_engine->saveSchedule(&rec) != 0)
            hint(tr("The strategy could not be saved."), false);
    }
}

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
    if (m_engine->getSchedule(schName, rec.get()) != 0)
        return;
    runningFlag(schName) = false;
    rec->turn_on = 0;
    m_engine->updateSchedule(rec.get());
    const bool stored = m_engine->saveSchedule(rec.get()) == 0;
    m_engine->stopSchedule(schName);
    if (schName == m_curScheduleName)
        setOnText(false);
    keepTurnOn(*rec);
    if (!stored)
        hint(tr("The strategy could not be saved."), false);
    if (reason == RECORD_STOP_NO_SPACE)
        hint(tr("There is not enough storage space to save the video file."), true);
    else if (reason == RECORD_STOP_FULL_POLICY)
        hint(tr("There is not enough disk space, the video will stop."), true);
}
