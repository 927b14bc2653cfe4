// The three configuration wrappers through a recording call table: what
// reaches the library, what a negative handle does, and that no set text
// reaches a trace.
#include "devconfig/DeviceConfigCmd.h"
#include "device/LibraryApi.h"
#include "device/MessageCodes.h"
#include "tests/support/LibraryFake.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Call
{
    std::string what;
    int handle, command, arg, length;
    std::string text;
    bool outGiven;
};
std::vector<Call> g_calls;
int g_result = 0;
QStringList g_traces;

int fakeGet(int h, int cmd, int channel, const char *param, int length, int *out)
{
    g_calls.push_back({"get", h, cmd, channel, length, param ? param : "<null>", out != nullptr});
    return g_result;
}
int fakeSet(int h, int cmd, int channel, const char *xml, int length)
{
    g_calls.push_back({"set", h, cmd, channel, length, std::string(xml, size_t(length)), false});
    return g_result;
}
int fakeControl(int h, int cmd, int arg, const char *param)
{
    g_calls.push_back({"control", h, cmd, arg, -1, param ? param : "<null>", false});
    return g_result;
}

void collectTraces(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_traces << text;
}

class Wrappers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_fake = std::make_unique<LibraryFake>();
        m_fake->zk.getConfig = &fakeGet;
        m_fake->zk.setConfig = &fakeSet;
        m_fake->zk.systemControl = &fakeControl;
        g_calls.clear();
        g_traces.clear();
        g_result = 0;
        m_handler = qInstallMessageHandler(&collectTraces);
        // The traces are debug lines, written only when a rule asks for them.
        QLoggingCategory::setFilterRules(QStringLiteral("korvane.*.debug=true"));
    }
    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_handler);
        m_fake.reset();
    }
    DeviceConfigCmd *cmd = DeviceConfigCmd::instance();

private:
    std::unique_ptr<LibraryFake> m_fake;
    QtMessageHandler m_handler = nullptr;
};

} // namespace

TEST_F(Wrappers, NegativeHandleSendsNothing)
{
    EXPECT_EQ(cmd->getZKLocDVRConfig(-1, CMD_LAN_CONFIG), -1);
    EXPECT_EQ(cmd->getNetDVRSystemControl(-5, CMD_CTRL_NETWORK_STATUS, 0, ""), -1);
    EXPECT_EQ(cmd->setZKLocDVRConfig(-1, CMD_SET_LAN_CONFIG, "<LANConfig/>"), -1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_traces,
              (QStringList{"vrk getZKLocDVRConfig failed (cmd = 305)",
                           "vrk getNetDVRSystemControl failed (cmd = 1026)",
                           "vrk setZKLocDVRConfig failed (cmd = 325)"}));
}

TEST_F(Wrappers, HandleZeroIsSent)
{
    EXPECT_EQ(cmd->getZKLocDVRConfig(0, CMD_P2P_CONFIG), 0);
    EXPECT_EQ(cmd->setZKLocDVRConfig(0, CMD_SET_P2P_CONFIG, "<P2PConfig/>"), 0);
    EXPECT_EQ(cmd->getNetDVRSystemControl(0, CMD_CTRL_NETWORK_RESTART, 0, ""), 0);
    ASSERT_EQ(g_calls.size(), 3u);
    for (const Call &c : g_calls)
        EXPECT_EQ(c.handle, 0) << c.what;
}

TEST_F(Wrappers, WhatReachesTheLibrary)
{
    g_result = 17;
    EXPECT_EQ(cmd->getZKLocDVRConfig(3, CMD_MEDIA_STREAM_CONFIG), 17);
    EXPECT_EQ(cmd->getNetDVRSystemControl(3, CMD_CTRL_NETWORK_RESTART, 0, ""), 17);
    EXPECT_EQ(cmd->getNetDVRSystemControl(
                      3, CMD_CTRL_DAY_NIGHT_MODE, 2, "<REQUEST_PARAM Mode=\"1\"/>"),
              17);
    EXPECT_EQ(cmd->getNetDVRSystemControl(3, CMD_CTRL_REBOOT, 0, nullptr), 17);
    EXPECT_EQ(cmd->setZKLocDVRConfig(3, CMD_SET_MEDIA_STREAM_CONFIG, "<A\nB=\"\xc3\xa4\"/>"), 17);
    EXPECT_EQ(cmd->setZKLocDVRConfig(3, CMD_SET_LAN_CONFIG, ""), 17);
    ASSERT_EQ(g_calls.size(), 6u);
    // A get: command, channel 0, the empty text of length 0, an out pointer.
    EXPECT_EQ(g_calls[0].what, "get");
    EXPECT_EQ(g_calls[0].command, 600);
    EXPECT_EQ(g_calls[0].arg, 0);
    EXPECT_EQ(g_calls[0].text, "");
    EXPECT_EQ(g_calls[0].length, 0);
    EXPECT_TRUE(g_calls[0].outGiven);
    // The network restart goes with argument 0 and the empty text, not null.
    EXPECT_EQ(g_calls[1].text, "");
    EXPECT_EQ(g_calls[1].arg, 0);
    EXPECT_EQ(g_calls[2].arg, 2);
    EXPECT_EQ(g_calls[2].text, "<REQUEST_PARAM Mode=\"1\"/>");
    EXPECT_EQ(g_calls[3].text, "");
    // A set: its bytes and their count without the terminating zero.
    EXPECT_EQ(g_calls[4].text, "<A\nB=\"\xc3\xa4\"/>");
    EXPECT_EQ(g_calls[4].length, 11);
    EXPECT_EQ(g_calls[4].arg, 0);
    EXPECT_EQ(g_calls[5].length, 0);
    // A library refusal comes back unchanged.
    g_result = -12;
    EXPECT_EQ(cmd->setZKLocDVRConfig(3, CMD_SET_P2P_CONFIG, "<P2PConfig Passwd=\"Secret99\"/>"),
              -12);
    EXPECT_EQ(cmd->getZKLocDVRConfig(3, 305), -12);
    // No set text (and so no password) in any trace.
    for (const QString &t : g_traces)
        EXPECT_FALSE(t.contains("Secret99") || t.contains("<A")) << t.toStdString();
}

TEST_F(Wrappers, NullSetTextAndMissingEntries)
{
    EXPECT_EQ(cmd->setZKLocDVRConfig(3, CMD_SET_LAN_CONFIG, nullptr), -1);
    EXPECT_TRUE(g_calls.empty());
    installZentrikApi(ZentrikApi()); // a table without the entries sends nothing
    EXPECT_EQ(cmd->getZKLocDVRConfig(3, 305), -1);
    EXPECT_EQ(cmd->getNetDVRSystemControl(3, 1026, 0, ""), -1);
    EXPECT_EQ(cmd->setZKLocDVRConfig(3, 325, "<LANConfig/>"), -1);
    EXPECT_TRUE(g_calls.empty());
}
