// How long the store's statements wait for a database file that another
// connection holds locked (another program: SQLite's locks are the file's).
//
// A statement that meets the lock is tried again after 1, 2 and 5 ms, then
// every kStepMs, without holding its connection in between (the other threads' statements run
// meanwhile), until its thread's budget is spent: about a second on the GUI
// thread (the application object's), so a refused save is said soon and the
// window never hangs on it; ten seconds elsewhere (the log-in's reader, the
// play-status saver). Then it fails with kStoreInUse (common/StoreResult.h).
//
// A store call opens a wait for its statements: every statement run on the
// thread until the outermost wait ends shares one deadline (a call of many
// statements, or a reader's several calls, waits once, not per statement).
// A cancel flag given to a wait ends its waiting at once: the statement then
// fails with kStoreInUse, and so does every later one in the wait.
#pragma once

#include <atomic>
#include <chrono>

class SQLiteWait
{
public:
    static constexpr int kGuiThreadMs = 1000;
    static constexpr int kOtherThreadMs = 10000;
    static constexpr int kStepMs = 10;

    // cancel (may be null) must outlive the wait.
    explicit SQLiteWait(const std::atomic<bool> *cancel = nullptr);
    ~SQLiteWait();
    SQLiteWait(const SQLiteWait &) = delete;
    SQLiteWait &operator=(const SQLiteWait &) = delete;

    // Inside a wait, before the statement's try number tries (1 for its
    // second): false when the deadline has passed or the wait was cancelled;
    // otherwise sleeps one step (less when the deadline is nearer) and
    // returns true, unless it was cancelled meanwhile.
    static bool nextStep(int tries);

    // The budgets of the GUI thread and of every other thread in ms, for
    // tests; a negative value restores that default. Read when a wait opens.
    static void setBudgets(int guiThreadMs, int otherThreadMs);
    static int budgetMs();

private:
    std::chrono::steady_clock::time_point m_outerDeadline; // of the wait this one is inside
    const std::atomic<bool> *m_outerCancel = nullptr;
    bool m_outermost = false;
};
