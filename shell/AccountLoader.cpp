#include "shell/AccountLoader.h"

#include "common/LogWriter.h"
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "recording/RecordManager.h"

#include <QVector>

#include <vector>

// What the reader brings back: plain rows and the store's results.
struct AccountLoader::Rows
{
    QVector<StoredDevice> devices; // none when the read failed
    int groupsResult = -1;
    QVector<DeviceGroup> groups;
    int schedulesResult = -1;
    std::vector<RecordScheduleInfo> schedules;
};

AccountLoader::AccountLoader(QObject *parent)
    : QObject(parent)
    , m_turn(kDevicesPerTurn, turnSteps())
{}

AccountLoader::~AccountLoader()
{
    joinReader();
}

void AccountLoader::joinReader()
{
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
    // A reader of a cancelled load ends soon: its rows are dropped.
    joinReader();
    m_running = true;
    m_registry = registry;
    m_engine = engine;
    m_rows.reset();
    m_listed = 0;
    const unsigned generation = ++m_generation;
    const bool withSchedules = engine != nullptr;
    // The reader keeps the store (the registry does not own it: the client's
    // lives until the program ends), not the registry, and this object,
    // whose destructor waits for it: a cancelled reader still running cannot
    // meet a deleted registry.
    DeviceStore *store = registry->store();
    m_reader = std::thread([this, store, user, loginType, withSchedules, generation] {
        auto rows = std::make_shared<Rows>();
        int deviceRowCount = 0;
        DeviceManager::readStoredDevices(store, user, loginType, &rows->devices, &deviceRowCount);
        rows->groupsResult = DeviceManager::readStoredGroups(store, user, &rows->groups);
        if (withSchedules)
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
    // Not waited for: with the store locked by another program the reader's
    // reads retry for seconds. What it posts is dropped on arrival; the next
    // start and the destructor wait for it.
    ++m_generation;
    m_turn.stop();
    m_rows.reset();
    m_running = false;
}

void AccountLoader::takeRows(unsigned generation, const std::shared_ptr<Rows> &rows)
{
    if (generation != m_generation || !m_running)
        return;
    joinReader();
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
