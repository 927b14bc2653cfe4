// RecordManager: construction, the strategy list and its store, defaults.
#include "recording/RecordManager.h"

#include "common/LogWriter.h"
#include "common/SystemUtils.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/LoginScope.h"
#include "recording/DeviceRecordState.h"
#include "recording/RecordClock.h"
#include "recording/RecordJob.h"
#include "recording/ScheduleText.h"
#include "recording/StorageRoots.h"
#include "recording/StrategyName.h"
#include "store/CmsDb.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace {

// The clock used when setClock gets null. Its static lifetime keeps m_clock valid for the whole
// program.
const SystemRecordClock g_systemClock;

// The name's UTF-8 bytes in the 32-byte field, cut at a character boundary.
void setName(RecordScheduleInfo *rec, const QString &name)
{
    std::memset(rec->name, 0, sizeof rec->name);
    QByteArray bytes = name.toUtf8();
    // Cuts to 31 bytes and then backs off to a character boundary. For example, 30 ASCII bytes
    // plus one 3-byte character make 33 bytes. The first chop gives 32 bytes. The continuation
    // byte is then stripped, giving 31, and the lead byte (0xC0 or above) is stripped, giving 30.
    // So the result is 30 bytes with no partial character.
    while (bytes.size() > int(sizeof rec->name) - 1) {
        bytes.chop(1);
        while (!bytes.isEmpty() && (uchar(bytes.back()) & 0xC0) == 0x80)
            bytes.chop(1);
        if (!bytes.isEmpty() && uchar(bytes.back()) >= 0xC0)
            bytes.chop(1);
    }
    // The memset above leaves every byte after the copy zero, so the field is always terminated.
    std::memcpy(rec->name, bytes.constData(), size_t(bytes.size()));
}

} // namespace

RecordManager::RecordManager(DeviceManager *devices, LiveStreamManager *streams, QObject *parent)
    : QObject(parent)
    , m_devices(devices)
    , m_streams(streams)
    , m_clock(&g_systemClock)
{
    // The device threads take their frames in batches (every pass of up to
    // 100 ms, sooner once a third of the queue is full).
    m_frames.setWakeThreshold(kMaxBuffer / 3);
    // Unregistered in shutdown, before the stream manager is forgotten.
    if (m_streams)
        m_streams->setRecordSink(this);
}

RecordManager::~RecordManager()
{
    // shutdown runs only once, so this does nothing after an explicit shutdown.
    shutdown();
}

RecordEngine *RecordManager::create(ClientCore *core)
{
    if (!core)
        return nullptr;
    // No parent is given, so whoever calls the factory owns the engine.
    return new RecordManager(core->deviceManager(), core->liveStreamManager());
}

void RecordManager::setClock(const RecordClock *clock)
{
    m_clock = clock ? clock : &g_systemClock;
}

void RecordManager::setTiming(const RecordTiming &timing)
{
    m_timing = timing;
}

const RecordClock &RecordManager::clock() const
{
    return *m_clock;
}

void RecordManager::shutdown()
{
    // exchange lets only the first call through; every later call returns at once.
    if (m_shutDown.exchange(true))
        return;
    // Strategies are stopped first, then any devices still recording. The hook is unset only after
    // both, so it is never cleared while a device thread still runs.
    stopAllSchedules();
    // Devices some other path left running.
    stopAllDevices();
    if (m_streams)
        m_streams->setRecordSink(nullptr);
    // With both pointers null, later calls find no devices and attach to no stream.
    m_streams = nullptr;
    m_devices = nullptr;
}

// ---- the strategy list ----------------------------------------------------

int RecordManager::fillScheduleDefaults(RecordScheduleInfo *out) const
{
    if (!out)
        return -1;
    std::memset(out, 0, sizeof *out);
    out->sch_type = 1;
    out->trigger_type = 0;
    out->pre_record_time = 3;
    out->alarm_record_time = 30;
    out->iStoragePathCount = 0;
    // Decides below whether a missing root may be created: only when no roots are configured.
    const bool configured = hasConfiguredStorageRoots();
    for (const QString &root : recordStorageRoots()) {
        if (out->iStoragePathCount >= kScheduleMaxPaths)
            break;
        // The client's own record folder is made when missing; configured
        // roots (the recording disks) must be there.
        if (!configured)
            QDir().mkpath(root);
        if (!QFileInfo(root).isDir())
            continue;
        qint64 gib = 0;
        // When the free space cannot be read the root is still kept. Only a readable amount under
        // 5 GiB skips it.
        if (getDiskFreeGB(root, &gib)) {
            writeLog(0,
                     "init schedule, path=%s, space=%lld",
                     root.toUtf8().constData(),
                     static_cast<long long>(gib));
            if (quint64(gib) < quint64(kMinFreeGiBDefault))
                continue;
        }
        QString path = QDir(root).absolutePath();
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        const QByteArray bytes = path.toUtf8();
        // The path must fit with its terminator and must hold no comma. Otherwise it is logged and
        // left out.
        if (bytes.size() >= kSchedulePathBytes || bytes.contains(',')) {
            writeLog(0, "init schedule, path refused, path=%s", bytes.constData());
            continue;
        }
        std::memcpy(
                out->storage_path[out->iStoragePathCount], bytes.constData(), size_t(bytes.size()));
        ++out->iStoragePathCount;
    }
    out->time_file = 10;
    // Every weekday gets one range from minute 0 to 1440, which records around the clock.
    for (RecordScheduleDay &day : out->schedule_time) {
        day.range_count = 1;
        day.ranges[0].start = 0;
        day.ranges[0].end = 1440;
    }
    return 0;
}

int RecordManager::initDefaultStrategy()
{
    std::vector<RecordScheduleInfo> loaded;
    const int result = readSchedules(QByteArray(g_loginUser), &loaded);
    return takeSchedules(result, loaded);
}

int RecordManager::readSchedules(const QByteArray &user, std::vector<RecordScheduleInfo> *out)
{
    // More strategies than the first buffer holds: read again in one that fits.
    int room = kLoadRoom;
    std::vector<RecordScheduleInfo> loaded;
    int result = -1;
    // Up to three reads. When the store answers -2 or 254 with a count above the room, the room
    // grows to that count and the read is repeated. For example, with 300 strategies the first
    // read with 256 reports 300, and the second read with room for 300 fits.
    for (int attempt = 0; attempt < 3; ++attempt) {
        loaded.assign(size_t(room), RecordScheduleInfo());
        std::memset(loaded.data(), 0, loaded.size() * sizeof(RecordScheduleInfo));
        int count = room;
        result = cms_db_getRecordSchedules(user.constData(), loaded.data(), &count);
        if ((result == -2 || result == 254) && count > room) {
            room = count;
            continue;
        }
        // On success, keeps only the reported count, bounded by the room. On failure, keeps
        // nothing.
        loaded.resize(result == 0 ? size_t(qBound(0, count, room)) : 0);
        break;
    }
    // Only the strategies read leave here, not the room for them.
    out->assign(loaded.cbegin(), loaded.cend());
    return result;
}

int RecordManager::takeSchedules(int readResult, const std::vector<RecordScheduleInfo> &loaded)
{
    if (readResult != 0) {
        // Not readable: no strategy is made in its place (it would stand beside
        // the user's own once the store reads again); nothing is recorded.
        writeLog(0, "initDefaultStrategy, strategies not readable, ret=%d", readResult);
        {
            std::lock_guard<std::mutex> lock(m_listMutex);
            m_schedules.clear();
        }
        // The generation changes even when the list was only emptied, so readers notice.
        ++m_listGeneration;
        return readResult;
    }
    QList<RecordScheduleInfo> list;
    for (const RecordScheduleInfo &rec : loaded)
        list.append(rec);
    // An empty store gets "Default Strategy". It is listed even when storing it failed, which is
    // only logged.
    if (list.isEmpty()) {
        auto rec = std::make_unique<RecordScheduleInfo>();
        fillScheduleDefaults(rec.get());
        setName(rec.get(), QLatin1String(kDefaultStrategyName));
        rec->time_file = 10;
        // Zeroes these four fields, overriding the sch_type of 1 that fillScheduleDefaults set.
        rec->sch_type = rec->turn_on = rec->storage_type = rec->trigger_type = 0;
        rec->audio_record = 0;
        rec->file_type = 0;
        rec->iDevCount = 0;
        cms_db_saveRecordSchedules(g_loginUser, rec.get(), 1);
        // The store signals failure by a negative last_error or by leaving id at 0.
        if (rec->last_error < 0 || rec->id == 0)
            writeLog(0, "default strategy not stored, ret=%d", rec->last_error);
        list.append(*rec);
    }
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        // Replaces the whole list at once, under the lock.
        m_schedules = list;
    }
    ++m_listGeneration;
    return 0;
}

int RecordManager::addSchedule(const QString &name)
{
    auto rec = std::make_unique<RecordScheduleInfo>();
    fillScheduleDefaults(rec.get());
    setName(rec.get(), name);
    cms_db_saveRecordSchedules(g_loginUser, rec.get(), 1);
    if (rec->last_error < 0 || rec->id == 0) {
        writeLog(0, "addSchedule, store refused, schName=%s, ret=%d", rec->name, rec->last_error);
        // Returns -1 when the store gave no id yet reported no negative error.
        return rec->last_error < 0 ? rec->last_error : -1;
    }
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        m_schedules.append(*rec);
    }
    ++m_listGeneration;
    return 0;
}

bool RecordManager::hasSchedule(const QString &name) const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    for (const RecordScheduleInfo &rec : m_schedules) {
        if (scheduleName(rec) == name)
            return true;
    }
    return false;
}

int RecordManager::deleteSchedule(const QString &name)
{
    auto rec = std::make_unique<RecordScheduleInfo>();
    // Works on the listed copy. A name that is not listed returns -1 without touching the store.
    if (getSchedule(name, rec.get()) != 0)
        return -1;
    // Cleared so a stale value is not taken for the store's answer.
    rec->last_error = 0;
    cms_db_deleteRecordSchedule(g_loginUser, rec.get(), 1);
    if (rec->last_error < 0)
        return rec->last_error;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        // Only the first strategy of that name is removed.
        for (int i = 0; i < m_schedules.size(); ++i) {
            if (scheduleName(m_schedules.at(i)) == name) {
                m_schedules.removeAt(i);
                break;
            }
        }
    }
    ++m_listGeneration;
    return 0;
}

int RecordManager::getSchedule(const QString &name, RecordScheduleInfo *out) const
{
    if (!out)
        return -1;
    std::lock_guard<std::mutex> lock(m_listMutex);
    for (const RecordScheduleInfo &rec : m_schedules) {
        if (scheduleName(rec) == name) {
            *out = rec;
            return 0;
        }
    }
    return -2;
}

int RecordManager::getScheduleList(QList<RecordScheduleInfo> *out) const
{
    if (!out)
        return -1;
    std::lock_guard<std::mutex> lock(m_listMutex);
    *out = m_schedules;
    return 0;
}

int RecordManager::updateSchedule(const RecordScheduleInfo *rec)
{
    if (!rec)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        int i = 0;
        for (; i < m_schedules.size(); ++i) {
            // Compares the whole raw name field byte by byte, including bytes after the
            // terminator. The other lookups compare scheduleName strings instead.
            if (std::memcmp(m_schedules.at(i).name, rec->name, sizeof rec->name) == 0)
                break;
        }
        if (i == m_schedules.size())
            return -2;
        m_schedules[i] = *rec;
    }
    ++m_listGeneration;
    return 0;
}

int RecordManager::saveSchedule(RecordScheduleInfo *rec)
{
    if (!rec)
        return -1;
    // Reset first, so only this store call decides the result.
    rec->last_error = 0;
    cms_db_saveRecordSchedules(g_loginUser, rec, 1);
    if (rec->last_error < 0) {
        writeLog(0, "saveSchedule, store refused, schName=%s, ret=%d", rec->name, rec->last_error);
        return rec->last_error;
    }
    // A record the store gave no id counts as not stored: -1.
    return rec->id != 0 ? 0 : -1;
}

bool RecordManager::findScheduleOfDevice(const LiveDevice *dev, QString *name) const
{
    if (!dev)
        return false;
    std::lock_guard<std::mutex> lock(m_listMutex);
    for (const RecordScheduleInfo &rec : m_schedules) {
        // The stored count is bounded to 0..kScheduleMaxDevices, so dev_info is never read past
        // its end.
        const int count = qBound(0, rec.iDevCount, kScheduleMaxDevices);
        for (int i = 0; i < count; ++i) {
            const RecordScheduleDevice &entry = rec.dev_info[i];
            // An entry matches on serial (bounded by the field), kind code and channel. Strategies
            // are searched in list order, so the first listing wins.
            if (strncmp(entry.devId, dev->serialNumber, sizeof entry.devId) == 0
                && entry.type == kindCode(dev->kind) && entry.channel == dev->channel) {
                if (name)
                    *name = scheduleName(rec);
                return true;
            }
        }
    }
    return false;
}

RecordStats RecordManager::stats() const
{
    // Each counter is loaded separately, so the figures are not one consistent snapshot.
    RecordStats s;
    s.framesDelivered = m_counters.delivered;
    s.framesTaken = m_counters.taken;
    s.framesWritten = m_counters.written;
    s.framesRefused = m_counters.refused;
    s.framesDropped = m_counters.dropped;
    s.framesSkipped = m_counters.skipped;
    s.batches = m_counters.batches;
    // Devices still recording: their queues' drops so far (asked after the
    // state-map lock is released).
    QList<LiveDevice *> devices;
    {
        std::lock_guard<std::mutex> lock(m_statesMutex);
        // The keys are copied under the state lock and the queues are asked after it is released,
        // so this lock and the queue's lock are never held together.
        devices = m_states.keys();
    }
    for (LiveDevice *dev : qAsConst(devices))
        s.framesDropped += m_frames.droppedFrames(dev);
    s.writersOpened = m_counters.opened;
    s.writersClosed = m_counters.closed;
    s.filesNamed = m_counters.named;
    return s;
}
