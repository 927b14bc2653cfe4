// Work that would hold the window for long, done a chunk per turn of the
// event loop so that the window answers in between: the account loader's
// stored devices, the platform list's intake, the first run's stored
// log-ins.
//
// The owner keeps its steps (a queue, or rows and an index into them) and
// tells the loop how to reach them: whether a step is left, what the next one
// costs against the budget of a turn, and how to take it. A chunk takes steps
// until their costs reach the budget (a step that costs nothing is taken
// also past it, so that what closes a piece of work follows its last step at
// once), then gives the chunk's notice; a zero-time single-shot timer takes
// the next chunk, and after the last step the run's finish follows. The
// cancel check runs before each chunk, after each step and after the chunk's
// notice: once it holds, the owner drops what is left (dropped) and the run
// ends. stop(), also from a step or a notice, ends the run too: nothing more
// of it is done, and its finish does not follow.
//
// GUI thread only.
#pragma once

#include <QTimer>

#include <functional>

class ChunkLoop
{
public:
    struct Steps
    {
        std::function<bool()> pending;   // a step is left
        std::function<void()> take;      // takes the next step
        std::function<int()> nextCost;   // what the next step costs; unset: 1 each
        std::function<void()> notice;    // optional: after a chunk that took a step
        std::function<void()> finished;  // optional: after the last step
        std::function<bool()> cancelled; // optional: the run is to end
        std::function<void()> dropped;   // optional: the cancel check ended the run
    };

    ChunkLoop(int budgetPerTurn, Steps steps);

    ChunkLoop(const ChunkLoop &) = delete;
    ChunkLoop &operator=(const ChunkLoop &) = delete;

    // Takes a chunk now (the rest from later turns). Inside a chunk of this
    // loop it does nothing: the chunk goes on.
    void runNow();
    // Takes the next chunk from the event loop.
    void runLater();
    // Ends the run: no step, notice or finish of it follows.
    void stop();
    // From runNow or runLater until the finish, the cancel check or stop.
    bool isRunning() const { return m_running; }

private:
    enum class Chunk { Ended, More, Last };
    void takeChunk();
    Chunk takeSteps(unsigned run);
    // Stopped meanwhile (run is the run's serial), or the cancel check holds.
    bool ended(unsigned run);

    const int m_budget;
    const Steps m_steps;
    QTimer m_timer;
    unsigned m_run = 0; // a new serial at each stop
    bool m_running = false;
    bool m_inChunk = false;
};
