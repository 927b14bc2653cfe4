// What the NVR dialog's simulator suites share around their tests: the
// simulator client with its recorders (tests/nvrconfig/NvrSimClient.h), a
// fresh dialog for each test that the client's router hands the replies to,
// and after each test the faults the test may have switched on in the
// simulator switched off again. GUI thread only; waiting runs the event loop.
#pragma once

#include "tests/nvrconfig/NvrFakes.h"
#include "tests/nvrconfig/NvrSimClient.h"

#include <QtTest>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nvrtest {

class NvrSimSuite
{
public:
    // The faults a suite's tests switch on: "<verb> <serial> <command> off"
    // for each verb and command, and "<verb> <serial> <value>" for each
    // per-recorder pair, on every recorder of the suite.
    struct Faults
    {
        std::vector<const char *> commandVerbs;
        std::vector<int> commands;
        std::vector<std::pair<const char *, const char *>> recorderSwitches;
    };

    std::unique_ptr<NvrSimClient> client;
    std::unique_ptr<CNVRConfig> dialog;

    // Starts the simulator with devices (simulator JSON objects, each a
    // recorder named by the serial at the same place) and top-level
    // settings; the dialogs wait replyTimeoutMs for an answer to a save.
    bool start(const std::vector<std::string> &devices,
               std::vector<const char *> serials,
               const std::string &top,
               int replyTimeoutMs,
               Faults faults)
    {
        m_serials = std::move(serials);
        m_faults = std::move(faults);
        client = std::make_unique<NvrSimClient>(devices, top, replyTimeoutMs);
        return client->ready();
    }

    // Logs simulator device `index` in as a recorder; null when not confirmed.
    LiveDevice *addRecorder(int index) { return client->addRecorder(index, m_serials.at(index)); }

    // initTestCase's counterpart: the dialog, then the client and simulator.
    void stop()
    {
        dialog.reset();
        client.reset();
    }

    // Before each test: a new dialog, hidden, that claims the replies.
    void beginTest()
    {
        dialog = std::make_unique<CNVRConfig>();
        dialog->layoutPages();
        dialog->hide();
        client->router().dialog = dialog.get();
    }

    // After each test: the dialog gone, every fault of the suite off.
    void endTest()
    {
        client->router().dialog = nullptr;
        dialog.reset();
        for (const char *serial : m_serials) {
            const std::string recorder = std::string(" ") + serial + " ";
            for (int command : m_faults.commands) {
                for (const char *verb : m_faults.commandVerbs)
                    control(verb + recorder + std::to_string(command) + " off");
            }
            for (const auto &onOff : m_faults.recorderSwitches)
                control(onOff.first + recorder + onOff.second);
        }
    }

    std::string control(const std::string &line) { return client->sim().control(line); }

    // Opens the dialog for a recorder's channel as the live view does, and
    // waits until it is shown.
    void open(LiveDevice *recorder, int channel = 1)
    {
        openFor(*dialog, recorder, channel);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void reopen(LiveDevice *recorder, int channel = 1)
    {
        dialog->hide();
        open(recorder, channel);
    }

    // Enters a recorder item's category and then the item, as the pointer
    // would.
    void enterRecorderItem(int item)
    {
        hoverItem(*dialog,
                  item <= 3                  ? 0
                  : item == 12 || item == 13 ? 11
                  : item == 15               ? 14
                                             : 7,
                  item);
    }

private:
    std::vector<const char *> m_serials;
    Faults m_faults;
};

} // namespace nvrtest
