#include "shell/AccountLoader.h"

#include "common/LogWriter.h"
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "recording/RecordManager.h"
#include "store/SQLiteWait.h"

#include <QVector>

#include <vector>

// What the reader brings back: plain rows and the store's results (a read
// after one that failed is not made and keeps -1).
struct AccountLoader::Rows
{
    int devicesResult = -1;
    QVector<StoredDevice> devices; // none when the read failed
    int groupsResult = -1;
    QVector<DeviceGroup> groups;
    int schedulesResult = -1;
    std::vector<RecordScheduleInfo> schedules;
};

AccountLoader::AccountLoader(QObject *parent)
    : QObject(parent)
    , m_turn(kDevicesPerTurn, turnSteps())
{
    // failed() may be queued or watched by name (QSignalSpy).
    qRegisterMetaType<AccountLoader::Read>("AccountLoader::Read");
}

AccountLoader::~AccountLoader()
{
    stopReader();
}

void AccountLoader::stopReader()
{
    if (m_readerStop)
        *m_readerStop = true;
    if (m_reader.joinable())
        m_reader.join();
}

bool AccountLoader::start(DeviceManager *registry,
                          RecordManager *engine,
                          const QByteArray &user,
                          LoginType loginType)
{
    if (m_running || !registry)
        return false;
    // A reader of a cancelled load was told to stop: its rows are dropped.
    stopReader();
    m_running = true;
    m_registry = registry;
    m_engine = engine;
    m_rows.reset();
    m_listed = 0;
    const unsigned generation = ++m_generation;
    const bool withSchedules = engine != nullptr;
    // The reader keeps the store (the registry does not own it: the client's
    // lives until the program ends), not the registry, and this object,
    // whose destructor stops and waits for it: a cancelled reader still
    // running cannot meet a deleted registry.
    DeviceStore *store = registry->store();
    m_readerStop = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<std::atomic<bool>> stop = m_readerStop;
    m_reader = std::thread([this, store, user, loginType, withSchedules, generation, stop] {
        // One wait for the whole account, ended by a stop.
        const SQLiteWait wait(stop.get());
        auto rows = std::make_shared<Rows>();
        int deviceRowCount = 0;
        rows->devicesResult = DeviceManager::readStoredDevices(
                store, user, loginType, &rows->devices, &deviceRowCount);
        if (rows->devicesResult == 0)
            rows->groupsResult = DeviceManager::readStoredGroups(store, user, &rows->groups);
        if (rows->groupsResult == 0 && withSchedules)
            rows->schedulesResult = RecordManager::readSchedules(user, &rows->schedules);
        // Delivered on the GUI thread, or dropped with this object.
        QMetaObject::invokeMethod(
                this,
                [this, generation, rows] { takeRows(generation, rows); },
                Qt::QueuedConnection);
    });
    return true;
}

void AccountLoader::cancel()
{
    // Not waited for: with the store locked by another program the reader
    // may be between two tries of a read; told to stop, it gives up at its
    // next one. What it posts is dropped on arrival; the next start and the
    // destructor wait for it.
    if (m_readerStop)
        *m_readerStop = true;
    ++m_generation;
    m_turn.stop();
    m_rows.reset();
    m_running = false;
}

void AccountLoader::takeRows(unsigned generation, const std::shared_ptr<Rows> &rows)
{
    if (generation != m_generation || !m_running)
        return;
    stopReader();
    // A read that failed fails the load: nothing of the account is taken.
    const struct
    {
        Read read;
        int result;
    } reads[] = {{Read::Devices, rows->devicesResult},
                 {Read::Groups, rows->groupsResult},
                 {Read::Strategies, m_engine ? rows->schedulesResult : 0}};
    for (const auto &read : reads) {
        if (read.result != 0) {
            m_running = false;
            emit failed(read.read, read.result);
            return;
        }
    }
    m_rows = rows;
    m_listed = 0;
    m_turn.runNow();
}

ChunkLoop::Steps AccountLoader::turnSteps()
{
    ChunkLoop::Steps steps;
    steps.pending = [this] { return m_rows && m_listed < m_rows->devices.size(); };
    steps.take = [this] { listNextDevice(); };
    steps.notice = [this] { emit devicesListed(m_listed, m_rows->devices.size()); };
    steps.finished = [this] { finishListing(); };
    // A listener may have cancelled the load.
    steps.cancelled = [this] { return !m_running; };
    return steps;
}

void AccountLoader::listNextDevice()
{
    m_registry->addStoredDevices(m_rows->devices.constData() + m_listed, 1);
    ++m_listed;
}

void AccountLoader::finishListing()
{
    // The loop finishes only a run that was not cancelled.
    KV_ASSERT(m_rows, return );
    const std::shared_ptr<Rows> rows = std::move(m_rows);
    m_registry->setStoredGroups(rows->groupsResult, rows->groups);
    if (m_engine)
        m_engine->takeSchedules(rows->schedulesResult, rows->schedules);
    m_running = false;
    emit finished();
}
