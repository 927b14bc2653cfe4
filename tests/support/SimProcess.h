// Starts a private korvane-devsim for one test program (or benchmark) on its
// own 127.<k>.<m>.x range with free platform/search/control ports, points the
// library at it through its environment settings, and talks to its control
// channel.
#pragma once

#include "zentrik.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace simtest {

// Runs a private simulator process for one test program and talks to it. The constructor writes a
// JSON config into a fresh temporary folder, forks and execs the simulator with it, then polls the
// ready file the simulator writes to learn its control, platform and search ports, and sets the
// library's options from them. ready() turns true only once a control port was read, so callers
// check it before anything else. Control commands go over one TCP connection, opened on first use
// and kept open until destruction. The destructor stops the child with SIGTERM, waits for it and
// removes the folder.
class SimProcess
{
public:
    // devicesJson: JSON objects of the devices, each without "address";
    // device i gets 127.<k>.<m>.(10 + i).
    explicit SimProcess(const std::vector<std::string> &devicesJson,
                        const std::string &extraTop = std::string(),
                        int searchSpacingMs = 0)
    {
        // Mixing the pid into the seed keeps test programs that start at the same moment from
        // likely picking the same range; k falls in 100..249 and m in 1..250.
        std::random_device rd;
        std::mt19937 rng(rd() ^ unsigned(::getpid()));
        m_k = 100 + int(rng() % 150);
        m_m = 1 + int(rng() % 250);
        // Without the right to bind low ports (port 554 probed), the simulator and the library
        // shift their device ports by 20000.
        m_offset = canBindLowPorts() ? 0 : 20000;
        char dir[] = "/tmp/zk_sim_XXXXXX";
        // mkdtemp fills in the X's of dir in place; on failure the folder is "/tmp", which the
        // destructor then leaves in place.
        m_dir = ::mkdtemp(dir) ? dir : "/tmp";
        std::ostringstream cfg;
        cfg << "{\n \"platform\": {\"address\": \"" << addr(200)
            << "\", \"port\": 0, \"user\": \"demo\", \"password\": \"demo123\"},\n"
            << " \"search\": {\"address\": \"" << addr(201)
            << "\", \"port\": 0, \"spacingMs\": " << searchSpacingMs << "},\n"
            << " \"control\": {\"address\": \"" << addr(202) << "\", \"port\": 0},\n"
            << " \"portOffset\": " << m_offset << ", \"rebootMs\": 500, \"clipSeconds\": 2,\n";
        if (!extraTop.empty())
            cfg << extraTop << ",\n";
        cfg << " \"devices\": [\n";
        for (size_t i = 0; i < devicesJson.size(); ++i) {
            std::string d = devicesJson[i];
            // Puts the address right after the object's opening brace, so device 2 becomes
            // {"address": "127.k.m.12", ...}.
            d.insert(d.find('{') + 1, "\"address\": \"" + addr(int(10 + i)) + "\", ");
            cfg << "  " << d << (i + 1 < devicesJson.size() ? ",\n" : "\n");
        }
        cfg << " ]\n}\n";
        std::string cfgPath = m_dir + "/sim.json", ready = m_dir + "/ready";
        std::ofstream(cfgPath) << cfg.str();
        const char *bin = std::getenv("KORVANE_BIN");
        std::string exe = std::string(bin ? bin : ".") + "/korvane-devsim";
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            // A test that crashes must not leave its simulator behind holding
            // the test's output open.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died before prctl took effect, no death signal will come, so the child
            // quits instead of running unattended.
            if (::getppid() != parent)
                std::_Exit(127);
            ::execl(exe.c_str(),
                    exe.c_str(),
                    "--config",
                    cfgPath.c_str(),
                    "--ready-file",
                    ready.c_str(),
                    (char *)nullptr);
            // Reached only when execl failed.
            std::_Exit(127);
        }
        // Polls for at most 300 × 50 ms = 15 s; the constructor returns either way, and ready()
        // tells whether the simulator came up.
        for (int i = 0; i < 300 && !readReady(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Runs even when the simulator never became ready, with the ports still 0.
        pointLibraryHere();
    }

    // Points the device library's settings at this simulator.
    void pointLibraryHere() const
    {
        ZK_SetOption(ZK_OPTION_SEARCH_TARGET,
                     (addr(201) + ":" + std::to_string(m_searchPort)).c_str());
        ZK_SetOption(ZK_OPTION_PLATFORM_PORT, std::to_string(m_platformPort).c_str());
        ZK_SetOption(ZK_OPTION_PORT_OFFSET, std::to_string(m_offset).c_str());
        ZK_SetOption(ZK_OPTION_RECONNECT_MS, "200");
    }
    int portOffset() const { return m_offset; }

    ~SimProcess()
    {
        if (m_control >= 0)
            ::close(m_control);
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int st = 0;
            ::waitpid(m_pid, &st, 0);
        }
        // Only a folder made by mkdtemp is removed, after its two files.
        if (m_dir != "/tmp") {
            std::remove((m_dir + "/sim.json").c_str());
            std::remove((m_dir + "/ready").c_str());
            ::rmdir(m_dir.c_str());
        }
    }

    bool ready() const { return m_controlPort > 0; }
    std::string addr(int n) const
    {
        return "127." + std::to_string(m_k) + "." + std::to_string(m_m) + "." + std::to_string(n);
    }
    std::string device(int i) const { return addr(10 + i); }
    std::string platformHost() const { return addr(200); }
    int platformPort() const { return m_platformPort; }
    int pid() const { return m_pid; }

    // Sends one control command and returns the answer line.
    std::string control(const std::string &cmd)
    {
        // front() has an element because controlMany always returns one answer per command.
        const std::vector<std::string> answers = controlMany({cmd});
        return answers.front();
    }

    // Sends the commands back to back, then reads their answers (in order):
    // the simulator runs them one after another as fast as it can, as a
    // device that floods its clients would.
    std::vector<std::string> controlMany(const std::vector<std::string> &cmds)
    {
        if (m_control < 0) {
            m_control = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(uint16_t(m_controlPort));
            ::inet_pton(AF_INET, addr(202).c_str(), &a.sin_addr);
            if (::connect(m_control, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
                ::close(m_control);
                m_control = -1;
                // Every command gets the same error answer; the socket is reset to -1, so the next
                // call tries to connect again.
                return std::vector<std::string>(cmds.size(), "error connect");
            }
        }
        std::string lines;
        for (const std::string &cmd : cmds)
            lines += cmd + "\n";
        for (size_t sent = 0; sent < lines.size();) {
            const ssize_t n
                    = ::send(m_control, lines.data() + sent, lines.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return std::vector<std::string>(cmds.size(), "error send");
            sent += size_t(n);
        }
        // Starts with one empty answer and opens a new one at each newline, so with 2 commands the
        // loop stops after the second newline at size 3, and resize drops the empty third; if the
        // connection ends early, resize pads the missing answers with empty strings.
        std::vector<std::string> answers(1);
        char c;
        while (answers.size() <= cmds.size() && ::recv(m_control, &c, 1, 0) == 1) {
            if (c == '\n')
                answers.emplace_back();
            else
                answers.back() += c;
        }
        answers.resize(cmds.size());
        return answers;
    }

private:
    static bool canBindLowPorts()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(554);
        ::inet_pton(AF_INET, "127.254.254.254", &a.sin_addr);
        // A successful bind means this process may use ports below 1024.
        bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }
    // Reads key=value lines, skipping lines without '=' and unknown keys; a file that is missing
    // or not yet fully written just gives false, and the constructor's loop tries again.
    bool readReady(const std::string &path)
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            int v = std::atoi(line.c_str() + eq + 1);
            std::string k = line.substr(0, eq);
            if (k == "control")
                m_controlPort = v;
            else if (k == "platform")
                m_platformPort = v;
            else if (k == "search")
                m_searchPort = v;
        }
        return m_controlPort > 0;
    }

    int m_k = 0, m_m = 0, m_offset = 0;
    std::string m_dir;
    pid_t m_pid = -1;
    int m_controlPort = 0, m_platformPort = 0, m_searchPort = 0;
    int m_control = -1;
};

} // namespace simtest
