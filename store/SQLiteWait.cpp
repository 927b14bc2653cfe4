/*
 * Keeps one retry deadline and cancel flag per thread, in thread-local state. The outermost
 * SQLiteWait sets the deadline from the thread's budget. Nested waits leave the deadline as it is
 * and may only put in their own cancel flag. Each destructor restores what its constructor found,
 * and nextStep reads this state between tries of a locked statement.
 */
#include "store/SQLiteWait.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <thread>

namespace {

std::atomic<int> g_guiThreadMs{SQLiteWait::kGuiThreadMs};
std::atomic<int> g_otherThreadMs{SQLiteWait::kOtherThreadMs};

// The wait open on this thread.
struct OpenWait
{
    int depth = 0;
    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool> *cancel = nullptr;
};

thread_local OpenWait t_wait;

bool cancelled()
{
    return t_wait.cancel && t_wait.cancel->load();
}

} // namespace

SQLiteWait::SQLiteWait(const std::atomic<bool> *cancel)
{
    // Saving the outer deadline and flag lets waits nest like a stack, and the depth test lets
    // only the outermost wait start a deadline. For example, a 1000 ms GUI budget started by the
    // outer call then covers every statement inside it.
    m_outermost = t_wait.depth++ == 0;
    m_outerDeadline = t_wait.deadline;
    m_outerCancel = t_wait.cancel;
    if (m_outermost)
        t_wait.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs());
    if (cancel)
        t_wait.cancel = cancel;
}

SQLiteWait::~SQLiteWait()
{
    --t_wait.depth;
    t_wait.deadline = m_outerDeadline;
    t_wait.cancel = m_outerCancel;
}

bool SQLiteWait::nextStep(int tries)
{
    if (t_wait.depth == 0 || cancelled())
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now >= t_wait.deadline)
        return false;
    // A lock held for a moment (another connection's short transaction) is
    // met again soon; a long one every step.
    static const int kFirstStepsMs[] = {1, 2, 5};
    // Tries 1, 2 and 3 sleep 1, 2 and 5 ms, and later tries sleep kStepMs. The sleep is capped at
    // the time left, so with 3 ms left a 10 ms step sleeps 3 ms.
    const int stepMs = tries > 0 && tries <= 3 ? kFirstStepsMs[tries - 1] : kStepMs;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(stepMs), t_wait.deadline - now));
    return !cancelled();
}

void SQLiteWait::setBudgets(int guiThreadMs, int otherThreadMs)
{
    g_guiThreadMs = guiThreadMs < 0 ? kGuiThreadMs : guiThreadMs;
    g_otherThreadMs = otherThreadMs < 0 ? kOtherThreadMs : otherThreadMs;
}

int SQLiteWait::budgetMs()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object no thread counts as the GUI thread, so every thread gets the
    // other-thread budget.
    const bool guiThread = app && QThread::currentThread() == app->thread();
    return guiThread ? g_guiThreadMs.load() : g_otherThreadMs.load();
}
