// The simulator's config handling: the shipped default config holds the
// devices the client's demo relies on, and bad configs are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Path of the simulator binary: the KORVANE_BIN folder if that variable is set, otherwise the
// working directory.
std::string bin()
{
    return std::string(std::getenv("KORVANE_BIN") ? std::getenv("KORVANE_BIN") : ".")
           + "/korvane-devsim";
}

// Runs the binary through the shell with stderr merged into stdout and appends all of its output
// to out. Returns the exit status, or -1 if popen failed or the process did not exit normally, for
// example when killed by a signal.
int run(const std::string &args, std::string &out)
{
    FILE *p = ::popen((bin() + " " + args + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    int st = ::pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

} // namespace

TEST(DevsimConfig, DefaultConfigHasTheDemoDevices)
{
    std::string out;
    // A --check run over the shipped config must exit 0. Its output is then read one device per
    // line.
    ASSERT_EQ(run("--check --config " + std::string(std::getenv("KORVANE_SOURCE_DIR"))
                          + "/devsim/default.json",
                  out),
              0)
            << out;
    std::map<std::string, int> kinds;
    int platformDevices = 0, platformRecorders = 0, recorder16 = 0;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string kind, type, addr, channels, cloud, platform;
        // Each line is split on whitespace into kind, type, address, channels, cloud and platform
        // fields; type and cloud are read but never checked.
        f >> kind >> type >> addr >> channels >> cloud >> platform;
        ++kinds[kind];
        // rfind at position 0 is a prefix test, so every listed address must start with "127.".
        EXPECT_EQ(addr.rfind("127.", 0), 0u) << line;
        if (platform == "platform=1") {
            ++platformDevices;
            // Platform nvr devices count as platform recorders. recorder16 counts only
            // non-platform nvr lines with exactly 16 channels.
            platformRecorders += kind == "nvr";
        } else if (kind == "nvr" && channels == "channels=16") {
            ++recorder16;
        }
    }
    EXPECT_GE(kinds["ipc"], 4);
    EXPECT_GE(recorder16, 1);
    EXPECT_GE(kinds["dvs"], 1);
    EXPECT_GE(kinds["decoder"], 1);
    EXPECT_EQ(platformDevices, 4);
    EXPECT_EQ(platformRecorders, 2);
}

struct BadConfig
{
    const char *name;
    const char *json;
    const char *message;
};

class DevsimBadConfig : public ::testing::TestWithParam<BadConfig>
{
};

TEST_P(DevsimBadConfig, IsRefusedWithAReason)
{
    const BadConfig &c = GetParam();
    // The process id in the file name stops concurrent test processes from overwriting each
    // other's config file.
    std::string path
            = std::string("/tmp/devsim_bad_") + c.name + "_" + std::to_string(::getpid()) + ".json";
    // The temporary ofstream is flushed and closed at the end of this statement, before the
    // simulator reads the file.
    std::ofstream(path) << c.json;
    std::string out;
    // A refused config must exit with status 2, and its output must contain the case's message
    // text.
    EXPECT_EQ(run("--check --config " + path, out), 2);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
        Devsim,
        DevsimBadConfig,
        ::testing::Values(
                BadConfig{"notJson", "{ devices: ", "bad JSON"},
                BadConfig{"realNetwork",
                          R"({"devices": [{"kind": "ipc", "address": "192.168.1.10"}]})",
                          "must be a 127.x.y.z address"},
                BadConfig{"unknownKind",
                          R"({"devices": [{"kind": "toaster", "address": "127.0.0.9"}]})",
                          "unknown kind"},
                BadConfig{
                        "accountGroup",
                        R"({"devices": [{"address": "127.0.0.9", "accounts": [{"user": "op", "group": "Root"}]}]})",
                        "group must be Administrator, Operator or Viewer"},
                BadConfig{
                        "accountWithoutUser",
                        R"({"devices": [{"address": "127.0.0.9", "accounts": [{"password": "x"}]}]})",
                        "each needs a user of its own"}),
        [](const auto &info) { return std::string(info.param.name); });
