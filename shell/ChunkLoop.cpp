/*
 * Drives the owner's steps in budgeted chunks from a zero-interval single-shot timer. A run
 * serial, bumped by stop, lets a chunk notice partway through that its run has ended.
 */
#include "shell/ChunkLoop.h"

#include <algorithm>

ChunkLoop::ChunkLoop(int budgetPerTurn, Steps steps)
    : m_budget(std::max(1, budgetPerTurn))
    , m_steps(std::move(steps))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { takeChunk(); });
}

void ChunkLoop::runNow()
{
    // The flag turns a nested runNow from inside a step into a no-op instead of recursing into
    // another chunk.
    if (!m_inChunk)
        takeChunk();
}

void ChunkLoop::runLater()
{
    m_running = true;
    m_timer.start();
}

void ChunkLoop::stop()
{
    ++m_run;
    m_timer.stop();
    m_running = false;
}

bool ChunkLoop::ended(unsigned run)
{
    if (run != m_run)
        return true;
    if (!m_steps.cancelled || !m_steps.cancelled())
        return false;
    stop();
    if (m_steps.dropped)
        m_steps.dropped();
    return true;
}

void ChunkLoop::takeChunk()
{
    // Cancels a queued timeout, so a runNow that arrives while a chunk is pending takes that
    // chunk's place.
    m_timer.stop();
    m_running = true;
    m_inChunk = true;
    const Chunk chunk = takeSteps(m_run);
    m_inChunk = false;
    if (chunk == Chunk::More) {
        m_timer.start();
    } else if (chunk == Chunk::Last) {
        m_running = false;
        if (m_steps.finished)
            m_steps.finished();
    }
}

ChunkLoop::Chunk ChunkLoop::takeSteps(unsigned run)
{
    if (ended(run))
        return Chunk::Ended;
    int spent = 0;
    bool took = false;
    while (m_steps.pending()) {
        const int cost = m_steps.nextCost ? std::max(0, m_steps.nextCost()) : 1;
        // Costs are added before the check. With budget 3 and costs 2, 2, 0, 2, the chunk takes
        // the first two (spent 4), then the zero-cost step, and stops before the last one.
        if (spent >= m_budget && cost > 0)
            break;
        m_steps.take();
        took = true;
        spent += cost;
        if (ended(run))
            return Chunk::Ended;
    }
    if (took && m_steps.notice) {
        m_steps.notice();
        if (ended(run))
            return Chunk::Ended;
    }
    return m_steps.pending() ? Chunk::More : Chunk::Last;
}
