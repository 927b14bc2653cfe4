// The global environment of a test program against its private simulator:
// starts the simulator and installs the callbacks before the first test; after
// the last it cleans the library up, stops the simulator and then runs the
// program's own clean-up, if any.
#pragma once

#include "tests/support/Events.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace simtest {

class SimEnvironment : public ::testing::Environment
{
public:
    // sim: the program's simulator, created by start in SetUp.
    SimEnvironment(std::unique_ptr<SimProcess> &sim,
                   std::function<std::unique_ptr<SimProcess>()> start,
                   std::function<void()> cleanUp = {})
        : m_sim(sim)
        , m_start(std::move(start))
        , m_cleanUp(std::move(cleanUp))
    {}
    void SetUp() override
    {
        m_sim = m_start();
        ASSERT_TRUE(m_sim->ready());
        Events::install();
    }
    void TearDown() override
    {
        ZK_Cleanup();
        m_sim.reset();
        if (m_cleanUp)
            m_cleanUp();
    }

private:
    std::unique_ptr<SimProcess> &m_sim;
    std::function<std::unique_ptr<SimProcess>()> m_start;
    std::function<void()> m_cleanUp;
};

} // namespace simtest
