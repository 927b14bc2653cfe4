// The local log-in's loading of the user's stored account. The device rows,
// the groups and the record strategies are read on a thread of their own;
// the GUI thread then hands them to the device registry and the record
// engine, a chunk of devices per turn of the event loop, so the log-in
// dialog keeps answering while a large site loads. The order is the one of
// DeviceManager::loadAll and RecordManager::initDefaultStrategy: devices (in
// the store's order), groups, strategies; finished() follows once all are in
// place. A read that fails (the store in use by another program, or another
// failure) is a failure of the whole load: nothing is listed, set or stored,
// and failed() says which read and why.
//
// Threads: start, cancel and the hand-over run on the GUI thread. The reader
// touches only the store (its reads may run beside the GUI thread's calls;
// the registry does not own it), its own rows, which it posts back to this
// object, and its stop flag, which it shares with this object. Its reads wait
// at most the store's budget for a locked file (store/SQLiteWait.h), all
// together. Cancel does not wait for it but stops its waiting; the next start
// and the destructor stop it too and wait for it, which takes no longer than
// the statement it runs.
#pragma once

#include "common/Globals.h"
#include "shell/ChunkLoop.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

class DeviceManager;
class RecordManager;

class AccountLoader : public QObject
{
    Q_OBJECT

public:
    // Devices listed per turn of the event loop.
    static constexpr int kDevicesPerTurn = 128;

    // The store's reads of a load, in their order.
    enum class Read {
        Devices = 1,
        Groups,
        Strategies,
    };
    Q_ENUM(Read)

    explicit AccountLoader(QObject *parent = nullptr);
    ~AccountLoader() override;

    AccountLoader(const AccountLoader &) = delete;
    AccountLoader &operator=(const AccountLoader &) = delete;

    // Starts loading the account of user for that log-in type into registry
    // and engine (engine may be null: no strategies are read). False when a
    // load runs already or registry is null. GUI thread.
    bool start(DeviceManager *registry,
               RecordManager *engine,
               const QByteArray &user,
               LoginType loginType);
    // Stops the hand-over at once, without waiting for the reader: its wait
    // on a locked store ends, what it brings is dropped and neither finished()
    // nor failed() is emitted. What was listed stays listed. GUI thread.
    void cancel();
    // Between start and finished (or cancel).
    bool isRunning() const { return m_running; }

signals:
    // Everything is in place. GUI thread.
    void finished();
    // devices of total are listed (after each turn).
    void devicesListed(int devices, int total);
    // The read named failed with the store's result (kStoreInUse when another
    // program held the database locked): nothing was listed, set or stored,
    // and the load is over. GUI thread.
    void failed(AccountLoader::Read read, int result);

private:
    struct Rows;
    void takeRows(unsigned generation, const std::shared_ptr<Rows> &rows);
    // The turn loop's steps: one stored device each, kDevicesPerTurn a turn;
    // devicesListed after each turn; groups and strategies after the last.
    ChunkLoop::Steps turnSteps();
    void listNextDevice();
    void finishListing();
    // Stops the reader's waiting and waits for it to end.
    void stopReader();

    ChunkLoop m_turn;     // GUI thread only
    std::thread m_reader; // started and joined on the GUI thread
    // The running reader's stop flag (the pointer: GUI thread only; the flag
    // is read by the reader, which holds it too).
    std::shared_ptr<std::atomic<bool>> m_readerStop;
    std::shared_ptr<Rows> m_rows;        // GUI thread only; the rows being handed over
    int m_listed = 0;                    // GUI thread only; devices of m_rows listed
    DeviceManager *m_registry = nullptr; // GUI thread only
    RecordManager *m_engine = nullptr;   // GUI thread only
    unsigned m_generation = 0;           // GUI thread only; a cancel drops older rows
    bool m_running = false;              // GUI thread only
};
