// RecordManager: starting and stopping strategies and devices, the strategy
// loop (window, device starts, free space, path switch, oldest-day deletion,
// give-up).
#include "recording/RecordManager.h"

#include "common/LogWriter.h"
#include "common/SystemUtils.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "recording/DeviceRecordState.h"
#include "recording/RecordClock.h"
#include "recording/RecordDevThread.h"
#include "recording/RecordFolders.h"
#include "recording/RecordJob.h"
#include "recording/RecordSpace.h"
#include "recording/RecordThread.h"
#include "recording/RecordWindow.h"
#include "recording/ScheduleText.h"

#include <QDir>

#include <cstring>
#include <vector>

namespace {

// Gives an empty string for any index outside the clamped path count. strnlen stops at the buffer
// size, so a path that fills its slot without a terminator is still read within bounds.
QString pathAt(const RecordScheduleInfo &rec, int index)
{
    if (index < 0 || index >= qBound(0, rec.iStoragePathCount, kScheduleMaxPaths))
        return {};
    const char *path = rec.storage_path[index];
    return QString::fromUtf8(path, int(strnlen(path, kSchedulePathBytes)));
}

// Clamping keeps a negative or oversized stored count from indexing past storage_path; a negative
// count reads as 0.
int pathCount(const RecordScheduleInfo &rec)
{
    return qBound(0, rec.iStoragePathCount, kScheduleMaxPaths);
}

// Clamped the same way, so loops over dev_info never pass kScheduleMaxDevices.
int deviceCount(const RecordScheduleInfo &rec)
{
    return qBound(0, rec.iDevCount, kScheduleMaxDevices);
}

QByteArray devIdOf(const RecordScheduleDevice &entry)
{
    // Bounded by the field size, so an id that fills devId without a terminator is still read
    // within bounds.
    return QByteArray(entry.devId, int(strnlen(entry.devId, sizeof entry.devId)));
}

// Free space in whole GiB, 0 when it cannot be read.
qint64 freeGiB(const QString &path)
{
    qint64 gib = 0;
    // A failed read gives 0, so an unreadable path ranks as the emptiest in orderPathsBySpace.
    return getDiskFreeGB(path, &gib) ? gib : 0;
}

qint64 mib(qint64 bytes)
{
    // Shifting by 20 divides by 1,048,576 and rounds down: 3,145,728 bytes give 3 and 1,048,575
    // give 0.
    return bytes >> 20;
}

// The space of a save path, made when missing.
PathSpace spaceOf(const QString &path)
{
    QDir().mkpath(path);
    return RecordSpace::read(path);
}

} // namespace

// ---- jobs --------------------------------------------------------------------

std::shared_ptr<RecordJob> RecordManager::findJob(const QString &name) const
{
    // Hands back a copy of the shared pointer taken under the lock, so the job stays alive for the
    // caller even if stopSchedule removes it from m_jobs meanwhile. An unknown name gives an empty
    // pointer.
    std::lock_guard<std::mutex> lock(m_jobsMutex);
    return m_jobs.value(name);
}

bool RecordManager::jobActive(const QString &name, int *pathIndex) const
{
    std::shared_ptr<RecordJob> job = findJob(name);
    // A job whose stop flag is set already counts as inactive, and *pathIndex is then left
    // untouched.
    if (!job || job->stop)
        return false;
    if (pathIndex)
        *pathIndex = job->pathIndex;
    return true;
}

bool RecordManager::isScheduleRunning(const RecordScheduleInfo *rec) const
{
    if (!rec)
        return false;
    std::lock_guard<std::mutex> lock(m_jobsMutex);
    // Unlike jobActive, this also counts a job that is stopping but has not yet been removed by
    // stopSchedule.
    return m_jobs.contains(scheduleName(*rec));
}

int RecordManager::currentPathIndex(const QString &name) const
{
    std::shared_ptr<RecordJob> job = findJob(name);
    // -1 means no job by that name; an active job's index starts at 0.
    return job ? job->pathIndex.load() : -1;
}

int RecordManager::schedulePasses(const QString &name) const
{
    std::shared_ptr<RecordJob> job = findJob(name);
    return job ? job->passes.load() : -1;
}

int RecordManager::diskCheckCount(const QString &name) const
{
    std::shared_ptr<RecordJob> job = findJob(name);
    return job ? job->diskChecks.load() : -1;
}

void RecordManager::notifyScheduleChanged(const RecordScheduleInfo *rec)
{
    if (!rec)
        return;
    std::shared_ptr<RecordJob> job = findJob(scheduleName(*rec));
    if (!job)
        return;
    // The flag makes the loop reread the schedule on its next pass. wake() starts that pass now
    // instead of after the current wait.
    job->reload = true;
    job->wake();
}

int RecordManager::startRecordSchedule(const QString &name)
{
    // A shutdown, or a name that already has a job, is not reported as an error: both return 0.
    if (m_shutDown)
        return 0;
    std::shared_ptr<RecordJob> job;
    {
        std::lock_guard<std::mutex> lock(m_jobsMutex);
        if (m_jobs.contains(name)) {
            writeLog(
                    0, "startRecordSchedule, job is exists, schName=%s", name.toUtf8().constData());
            return 0;
        }
        // The job goes into m_jobs under the lock before its thread starts, so findJob in
        // recordSchedule always finds it. A second call with the same name sees it and returns.
        job = std::make_shared<RecordJob>();
        job->name = name;
        job->thread = new RecordThread(this, name);
        m_jobs.insert(name, job);
    }
    // Started outside the lock.
    job->thread->start();
    return 0;
}

int RecordManager::stopSchedule(const QString &name)
{
    std::shared_ptr<RecordJob> job = findJob(name);
    if (!job)
        return 0;
    // The stop flag and wake() end the loop's current wait. wait() then joins the thread, which
    // stops this strategy's devices before it exits.
    job->stop = true;
    job->wake();
    if (RecordThread *thread = job->thread) {
        job->thread = nullptr;
        thread->wait();
        delete thread;
    }
    std::lock_guard<std::mutex> lock(m_jobsMutex);
    // Removes the entry only if it is still this job. A job started under the same name after this
    // one was found is left in place.
    if (m_jobs.value(name) == job)
        m_jobs.remove(name);
    return 0;
}

void RecordManager::stopAllSchedules()
{
    QList<QString> names;
    {
        std::lock_guard<std::mutex> lock(m_jobsMutex);
        names = m_jobs.keys();
    }
    // Ask every strategy first, so their devices tear down side by side.
    for (const QString &name : qAsConst(names)) {
        if (std::shared_ptr<RecordJob> job = findJob(name)) {
            job->stop = true;
            job->wake();
        }
    }
    for (const QString &name : qAsConst(names))
        stopSchedule(name);
}

// ---- devices ---------------------------------------------------------------

template<class Pick> int RecordManager::stopStates(Pick pick)
{
    // Claimed here, torn down by their threads, joined below. A state that
    // another stopper claimed is waited for, not joined twice.
    std::vector<std::shared_ptr<DeviceRecordState>> mine;
    std::vector<std::shared_ptr<DeviceRecordState>> others;
    {
        std::lock_guard<std::mutex> lock(m_statesMutex);
        for (const std::shared_ptr<DeviceRecordState> &state : qAsConst(m_states)) {
            if (!pick(*state))
                continue;
            if (state->claimed) {
                others.push_back(state);
            } else {
                state->claimed = true;
                mine.push_back(state);
            }
        }
    }
    // Every claimed state is asked to stop, and its device woken in m_frames, before any thread is
    // joined. This lets the threads tear down side by side instead of one after another.
    for (const auto &state : mine) {
        state->requestStop();
        m_frames.wake(state->device);
    }
    for (const auto &state : mine) {
        if (state->thread) {
            state->thread->wait();
            delete state->thread;
            state->thread = nullptr;
        }
        {
            std::lock_guard<std::mutex> lock(m_statesMutex);
            // Only the entry that still maps the device to this state is removed. A newer state
            // for the same device stays.
            if (m_states.value(state->device) == state)
                m_states.remove(state->device);
        }
        // Marked finished only after it has left m_states, so a stopper waiting in waitFinished
        // returns once the device is free to be started again.
        state->markFinished();
    }
    for (const auto &state : others)
        state->waitFinished();
    // The count includes states that another stopper had claimed and that were only waited for.
    return int(mine.size() + others.size());
}

int RecordManager::stopStrategyDevices(const QString &name)
{
    return stopStates([&name](const DeviceRecordState &state) { return state.schName == name; });
}

int RecordManager::stopAllDevices()
{
    return stopStates([](const DeviceRecordState &) { return true; });
}

int RecordManager::stopDevice(LiveDevice *dev)
{
    return stopStates([dev](const DeviceRecordState &state) { return state.device == dev; });
}

int RecordManager::doStopSchedule(const RecordScheduleInfo *rec)
{
    // A null schedule is the only case that returns -1.
    if (!rec)
        return -1;
    const QString name = scheduleName(*rec);
    writeLog(0, "doStopSchedule begin, schName=%s, devCount=%d", rec->name, rec->iDevCount);
    // Only what this strategy records: a device that another strategy
    // records goes on.
    QSet<LiveDevice *> devices;
    // Channels that do not resolve to a device are skipped. If m_devices is null, the set stays
    // empty and nothing is stopped.
    for (int i = 0; i < deviceCount(*rec) && m_devices; ++i) {
        LiveDevice *dev = nullptr;
        if (m_devices->findChannel(rec->dev_info[i].devId, rec->dev_info[i].channel, &dev) == 0
            && dev)
            devices.insert(dev);
    }
    stopStates([&](const DeviceRecordState &state) {
        return state.schName == name && devices.contains(state.device);
    });
    writeLog(0, "doStopSchedule end, schName=%s", rec->name);
    return 0;
}

bool RecordManager::stopScheduleDevice(const RecordScheduleInfo *,
                                       const RecordScheduleDevice *entry)
{
    if (!entry || !m_devices)
        return false;
    LiveDevice *dev = nullptr;
    if (m_devices->findChannel(entry->devId, entry->channel, &dev) != 0 || !dev)
        return false;
    // stopDevice selects by device only, so whatever strategy owns the device's state loses it,
    // not only the strategy passed in.
    stopDevice(dev);
    return true;
}

bool RecordManager::stopDeviceRecord(LiveDevice *dev)
{
    if (!dev)
        return false;
    writeLog(0, "stopDeviceRecord, dev=%s-%d", dev->address, dev->channel);
    stopDevice(dev);
    return true;
}

void RecordManager::forgetDevice(LiveDevice *dev)
{
    if (!dev)
        return;
    {
        // The device is recorded under the same mutex that startDevices holds while it checks
        // m_forgotten, so no later pass of any strategy can start it again.
        std::lock_guard<std::mutex> lock(m_statesMutex);
        m_forgotten.insert(dev);
    }
    stopDeviceRecord(dev);
}

int RecordManager::recordingDeviceCount() const
{
    std::lock_guard<std::mutex> lock(m_statesMutex);
    return m_states.size();
}

bool RecordManager::isDeviceRecording(const LiveDevice *dev) const
{
    std::lock_guard<std::mutex> lock(m_statesMutex);
    return m_states.contains(const_cast<LiveDevice *>(dev));
}

// ---- the strategy loop ---------------------------------------------------------

void RecordManager::recordSchedule(const QString &name)
{
    const QByteArray n = name.toUtf8();
    writeLog(0, "recordSchedule, begin, schName=%s", n.constData());
    std::shared_ptr<RecordJob> job = findJob(name);
    auto rec = std::make_unique<RecordScheduleInfo>();
    // A missing job or an unreadable schedule ends the thread at once. ended is still set when the
    // job exists.
    if (!job || getSchedule(name, rec.get()) != 0) {
        if (job)
            job->ended = true;
        writeLog(0, "recordSchedule: thread exit, schName=%s", n.constData());
        return;
    }
    // Counting starts from now, so the first disk check comes only after diskCheckSeconds have
    // passed.
    job->lastDiskCheck = m_clock->now().toSecsSinceEpoch();
    writeLog(0,
             "recordSchedule, schName=%s, iSchType=%d, iTurnOn=%d, iStoragePathCount=%d, "
             "iDevCount=%d",
             n.constData(),
             rec->sch_type,
             rec->turn_on,
             rec->iStoragePathCount,
             rec->iDevCount);
    job->pathIndex = 0;
    job->reload = false;
    // Run once at the start, so path index 0 is the path with the most free space.
    orderPathsBySpace(name, rec.get());

    while (!job->stop) {
        ++job->passes;
        // exchange clears the flag in the same step that reads it. A notify arriving while the
        // schedule is reread sets it again and causes one more reread on the next pass.
        if (job->reload.exchange(false)) {
            if (getSchedule(name, rec.get()) != 0)
                break;
            // The path list may have shrunk in the edit, so an index past its end falls back to
            // the first path.
            if (job->pathIndex >= pathCount(*rec))
                job->pathIndex = 0;
        }
        // Each state is logged when it begins, not on every pass.
        if (!isInsideSchedule(*rec, m_clock->now())) {
            if (job->loggedWindow != 0)
                writeLog(0,
                         "recordSchedule, current time not in schedule time, schName=%s",
                         n.constData());
            job->loggedWindow = 0;
            stopStrategyDevices(name);
            job->wait(m_timing.outsideWindowPassMs);
            continue;
        }
        // Logged when the window is entered, or when the device count changes while inside it.
        if (job->loggedWindow != 1 || job->loggedDevCount != rec->iDevCount)
            writeLog(0, "recordSchedule, dev count=%d, schName=%s", rec->iDevCount, n.constData());
        job->loggedWindow = 1;
        job->loggedDevCount = rec->iDevCount;
        startDevices(*job, *rec);
        // startDevices can return early once stop is set.
        if (job->stop)
            break;
        // The disk is checked only after more than diskCheckSeconds have elapsed. With 60 and a
        // last check at t=1000, passes until t=1060 only wait, and the pass at t=1061 checks.
        if (m_clock->now().toSecsSinceEpoch() - job->lastDiskCheck <= m_timing.diskCheckSeconds) {
            job->wait(m_timing.insideWindowWaitMs);
            continue;
        }
        const int reason = checkDiskSpace(*job, *rec);
        // A nonzero reason both tells listeners why the strategy ends and leaves the loop; the
        // devices are stopped after the loop.
        if (reason != 0) {
            emit recordScheduleToStop(name, reason);
            break;
        }
    }
    // Reached by stop, a failed reread or a disk reason, so every exit path stops the devices and
    // sets ended.
    stopStrategyDevices(name);
    job->ended = true;
    writeLog(0, "recordSchedule: thread exit, schName=%s", n.constData());
}

void RecordManager::orderPathsBySpace(const QString &name, RecordScheduleInfo *rec)
{
    const int count = pathCount(*rec);
    if (count < 2)
        return;
    // An exchange sort into descending free GiB: each later path with more space than slot i
    // trades places with it. Free space 10, 50 and 30 become 50, 10, 30 at i=0, then 50, 30, 10 at
    // i=1.
    for (int i = 0; i < count; ++i) {
        for (int j = i; j < count; ++j) {
            const QString a = pathAt(*rec, i);
            const QString b = pathAt(*rec, j);
            QDir().mkpath(a);
            QDir().mkpath(b);
            const qint64 spaceA = freeGiB(a);
            const qint64 spaceB = freeGiB(b);
            writeLog(0,
                     "order disk space, schName=%s, path1=%s, space1=%lld, path2=%s, space2=%lld",
                     name.toUtf8().constData(),
                     a.toUtf8().constData(),
                     static_cast<long long>(spaceA),
                     b.toUtf8().constData(),
                     static_cast<long long>(spaceB));
            if (quint64(spaceA) < quint64(spaceB)) {
                char swap[kSchedulePathBytes];
                std::memcpy(swap, rec->storage_path[i], sizeof swap);
                std::memcpy(rec->storage_path[i], rec->storage_path[j], sizeof swap);
                std::memcpy(rec->storage_path[j], swap, sizeof swap);
            }
        }
    }
    // Only the path order goes back: an edit the page made meanwhile stays.
    auto current = std::make_unique<RecordScheduleInfo>();
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        for (RecordScheduleInfo &listed : m_schedules) {
            if (std::memcmp(listed.name, rec->name, sizeof rec->name) != 0)
                continue;
            // A path count that differs from the listed copy means the page changed the paths
            // meanwhile, so nothing is written back.
            if (pathCount(listed) != count)
                return;
            QStringList before, after;
            for (int i = 0; i < count; ++i) {
                before << pathAt(listed, i);
                after << pathAt(*rec, i);
            }
            // Both lists are sorted before comparing, so only a true reordering of the same paths
            // is accepted.
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            if (before != after)
                return;
            // Only storage_path is copied into the listed entry; every other field of it stays as
            // listed.
            std::memcpy(listed.storage_path, rec->storage_path, sizeof listed.storage_path);
            *current = listed;
            break;
        }
    }
    // When no listed strategy has this name, current was never filled and nothing is saved.
    if (current->name[0] == 0)
        return;
    // The list generation is bumped, and the save made, outside m_listMutex, using the copy taken
    // under it.
    ++m_listGeneration;
    saveSchedule(current.get());
}

void RecordManager::startDevices(RecordJob &job, const RecordScheduleInfo &rec)
{
    const QString name = scheduleName(rec);
    QSet<LiveDevice *> listed;
    bool complete = true;
    for (int i = 0; i < deviceCount(rec); ++i) {
        const RecordScheduleDevice &entry = rec.dev_info[i];
        LiveDevice *dev = nullptr;
        // The key "devId-channel" tracks which entries have already been logged as missing.
        const QByteArray key = devIdOf(entry) + '-' + QByteArray::number(entry.channel);
        // A device that cannot be found, or that has an empty address, is treated as missing. It
        // is left out of listed, so the cleanup below stops any state this strategy still holds
        // for it.
        if (!m_devices || m_devices->findChannel(entry.devId, entry.channel, &dev) != 0 || !dev
            || !dev->address[0]) {
            // Once while it is missing, not on every pass.
            if (!job.loggedMissing.contains(key)) {
                job.loggedMissing.insert(key);
                writeLog(0,
                         "recordSchedule, not found device, schName=%s, dev=%s-%d",
                         rec.name,
                         devIdOf(entry).constData(),
                         entry.channel);
            }
            continue;
        }
        job.loggedMissing.remove(key);
        listed.insert(dev);
        std::shared_ptr<DeviceRecordState> state;
        {
            // A record the client removed is never started again; a device
            // with a state (this or another strategy, or still tearing
            // down) is left alone.
            std::lock_guard<std::mutex> lock(m_statesMutex);
            if (!m_shutDown && !m_forgotten.contains(dev) && !m_states.contains(dev)) {
                state = std::make_shared<DeviceRecordState>();
                state->device = dev;
                state->schName = name;
                state->devId = devIdOf(entry);
                state->channel = entry.channel;
                // Any nonzero stream type is stored as 1.
                state->streamType = entry.streamType == 0 ? 0 : 1;
                state->thread = new RecordDevThread(this, state);
                // The state is inserted and its thread started while m_statesMutex is held.
                // Another strategy's pass that checks m_states for the same device then always
                // sees it.
                m_states.insert(dev, state);
                state->thread->start();
            }
        }
        // On stop, listed holds only part of the entries. Skipping the cleanup keeps it from
        // stopping devices that are still listed.
        if (job.stop) {
            complete = false;
            break;
        }
    }
    // Devices this strategy records that it no longer lists (an entry
    // removed, a device removed or replaced while this pass ran) stop.
    if (complete) {
        stopStates([&](const DeviceRecordState &state) {
            return state.schName == name && !listed.contains(state.device);
        });
    }
}

// The full-disk policy. A path is full when its free space is below what
// fits its volume (RecordSpace). A full path gives way to another path that
// is not full; when none is left the strategy stops (stop when full) or the
// oldest day folder of each device folder on every path goes (never a day
// folder being written, nor today's); recording then goes on on the path
// that has room, on the full one while the deletions free space, and gives
// up once a deletion freed nothing.
int RecordManager::checkDiskSpace(RecordJob &job, const RecordScheduleInfo &rec)
{
    const QByteArray n(rec.name, int(strnlen(rec.name, sizeof rec.name)));
    // Updated before anything else, even when the schedule has no paths, so the next check is
    // again diskCheckSeconds away.
    job.lastDiskCheck = m_clock->now().toSecsSinceEpoch();
    const int count = pathCount(rec);
    if (count == 0) {
        ++job.diskChecks;
        return 0;
    }
    // The index is clamped in case the path list shrank below it.
    const int index = qBound(0, job.pathIndex.load(), count - 1);
    const QString path = pathAt(rec, index);
    const PathSpace space = spaceOf(path);
    // The state is 2 when the space cannot be read, 1 when the path is full and 0 otherwise. An
    // unreadable path is not treated as full and gives reason 0.
    const int state = !space.known ? 2 : RecordSpace::isFull(space) ? 1 : 0;
    // Logged only when the state or the path changes, not on every check.
    if (state != job.loggedSpaceState || path != job.loggedSpacePath) {
        job.loggedSpaceState = state;
        job.loggedSpacePath = path;
        if (state == 2)
            writeLog(0, "get disk space failed, path=%s", path.toUtf8().constData());
        else
            writeLog(0,
                     "disk space, path=%s, space=%lld MiB, full below %lld MiB",
                     path.toUtf8().constData(),
                     static_cast<long long>(mib(space.freeBytes)),
                     static_cast<long long>(mib(RecordSpace::fullBelowBytes(space))));
    }
    const int reason = state == 1 ? pathFull(job, rec, index) : 0;
    ++job.diskChecks;
    return reason;
}

int RecordManager::pathFull(RecordJob &job, const RecordScheduleInfo &rec, int index)
{
    const int count = pathCount(rec);
    writeLog(0,
             "space full, change path, src=%s, path_index=%d, path_count=%d",
             pathAt(rec, index).toUtf8().constData(),
             index,
             count);
    // Another path that is not full: the following ones first.
    for (int step = 1; step < count; ++step) {
        // Paths are tried in a ring starting after the current one. With 3 paths and index 2, path
        // 0 is tried first, then path 1.
        const int other = (index + step) % count;
        if (RecordSpace::hasRoom(spaceOf(pathAt(rec, other)))) {
            usePath(job, rec, other);
            return 0;
        }
    }
    // A nonzero storage_type means "stop when full": no folders are deleted.
    if (rec.storage_type != 0) {
        writeLog(0, "space full, record setting full is exit");
        return RECORD_STOP_FULL_POLICY;
    }
    qint64 freeBefore = 0;
    for (int i = 0; i < count; ++i)
        freeBefore += spaceOf(pathAt(rec, i)).freeBytes;
    const int removed = deleteOldestDays(job, rec);
    // A stop during deletion ends the check without a reason; the loop then exits on its own.
    if (job.stop)
        return 0;
    // Go on where there is room now: the path in use, else the first one.
    qint64 freeAfter = 0;
    int roomy = -1;
    // Free space is summed over all paths while looking for room, starting at the path in use and
    // going round. With index 1 of 3, the order is 1, 2, 0.
    for (int step = 0; step < count; ++step) {
        const int i = (index + step) % count;
        const PathSpace space = spaceOf(pathAt(rec, i));
        freeAfter += space.freeBytes;
        if (roomy < 0 && RecordSpace::hasRoom(space))
            roomy = i;
    }
    if (roomy >= 0) {
        // The devices restart only when the path actually changes.
        if (roomy != index)
            usePath(job, rec, roomy);
        return 0;
    }
    // Recording goes on only if a folder was removed and the total free space grew. Either failing
    // means further deletion cannot help.
    if (removed > 0 && freeAfter > freeBefore) {
        // Still short: the next check removes the next day.
        writeLog(0,
                 "space full, %d day folders removed, %lld MiB freed, still full",
                 removed,
                 static_cast<long long>(mib(freeAfter - freeBefore)));
        return 0;
    }
    writeLog(0, "space full, exit record, %d day folders removed and nothing freed", removed);
    return RECORD_STOP_NO_SPACE;
}

void RecordManager::usePath(RecordJob &job, const RecordScheduleInfo &rec, int index)
{
    // The new index is read by the devices' threads when they start again.
    job.pathIndex = index;
    writeLog(0, "space full, change path, dest=%s", pathAt(rec, index).toUtf8().constData());
    // The next pass starts every device again, under the new path.
    stopStrategyDevices(scheduleName(rec));
}

int RecordManager::deleteOldestDays(RecordJob &job, const RecordScheduleInfo &rec)
{
    // The date string yyyyMMdd is appended to each device folder to name the folder that must be
    // kept.
    const QString today = m_clock->now().date().toString(QStringLiteral("yyyyMMdd"));
    QStringList writing;
    {
        std::lock_guard<std::mutex> lock(m_statesMutex);
        // Folders open by any strategy's writer are collected, not only this strategy's, because
        // paths may be shared.
        for (const std::shared_ptr<DeviceRecordState> &state : qAsConst(m_states)) {
            if (!state->writingFolder.isEmpty())
                writing << state->writingFolder;
        }
    }
    int removedCount = 0;
    for (int p = 0; p < pathCount(rec); ++p) {
        const QString path = pathAt(rec, p);
        for (int i = 0; i < deviceCount(rec); ++i) {
            // The stop flag is checked before each device folder, so a stop is not held up by a
            // long sweep.
            if (job.stop)
                return removedCount;
            const RecordScheduleDevice &entry = rec.dev_info[i];
            LiveDevice *dev = nullptr;
            // An entry whose device does not resolve is skipped on every path.
            if (!m_devices || m_devices->findChannel(entry.devId, entry.channel, &dev) != 0 || !dev)
                continue;
            const QString folder = RecordFolders::deviceFolder(path, *dev);
            // Today's folder and every folder a writer has open stay.
            const QStringList keep = QStringList(writing) << folder + today;
            QString removed;
            const int result = RecordFolders::removeOldestDayFolder(path, folder, &removed, keep);
            // A result of 1 is neither counted nor logged. A negative result is logged as a
            // failure, and any other result counts as one removed folder.
            if (result == 1)
                continue;
            if (result < 0)
                writeLog(0,
                         "space full, delete old file fail, path=%s",
                         removed.toUtf8().constData());
            else
                ++removedCount;
            writeLog(0, "space full, delete old file, path=%s", removed.toUtf8().constData());
        }
    }
    return removedCount;
}
