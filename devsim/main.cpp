// korvane-devsim: plays cameras, recorders, video servers, decoders and the
// cloud platform on loopback. Usage:
//   korvane-devsim --config FILE [--ready-file FILE] [--check]
// --check loads the config, lists the devices on stdout and exits.
// The ready file is written once every port is bound: lines
// "control=<port>", "platform=<port>", "search=<port>".
#include "Clip.h"
#include "Sim.h"

#include "zk_wire.h"

#include <QCoreApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <thread>

using namespace devsim;

namespace {
// onSignal only sets this flag, and the main loop polls it every 100 ms, so all shutdown work runs
// outside the signal handler.
volatile std::sig_atomic_t g_signalled = 0;
void onSignal(int)
{
    g_signalled = 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // for the resource system only
    std::string configPath, readyPath;
    bool checkOnly = false;
    // Unknown arguments are ignored, and so is an option given last without its value; a bare
    // "--config" therefore ends in the usage message.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--config" && i + 1 < argc)
            configPath = argv[++i];
        else if (a == "--ready-file" && i + 1 < argc)
            readyPath = argv[++i];
        else if (a == "--check")
            checkOnly = true;
    }
    // Exit status 2 means bad usage or a config that failed to load, 1 means a port could not be
    // bound, and 0 means --check finished.
    if (configPath.empty()) {
        std::fprintf(stderr, "usage: korvane-devsim --config FILE [--ready-file FILE] [--check]\n");
        return 2;
    }
    // Static storage, with g_sim pointing at it, keeps the Sim alive for every thread until the
    // process leaves through _Exit.
    static Sim sim;
    g_sim = &sim;
    std::string error;
    if (!loadConfig(configPath, sim.config, error)) {
        std::fprintf(stderr, "korvane-devsim: %s\n", error.c_str());
        return 2;
    }
    // --check returns before any signal handler, socket or thread is set up.
    if (checkOnly) { // list the devices and stop: "<kind> <type> <address>:<port> channels=<n>
                     // cloud=<id> platform=<0|1>"
        for (const DeviceConfig &c : sim.config.devices)
            std::printf("%s %s %s:%d channels=%d cloud=%s platform=%d\n",
                        c.kindText.c_str(),
                        c.type.c_str(),
                        c.address.c_str(),
                        c.port,
                        c.channels,
                        c.cloudId.c_str(),
                        c.platform ? 1 : 0);
        return 0;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // With SIGPIPE ignored, writing to a socket whose peer has closed fails with an error instead
    // of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    for (const DeviceConfig &c : sim.config.devices)
        sim.devices.push_back(std::make_shared<Device>(c));

    int platformPort = 0, controlPort = 0, searchPort = 0;
    // The bound platform and control ports come back through the pointers and are the values the
    // ready file and the log report.
    int platformFd = listenTcp(sim.config.platformAddress, sim.config.platformPort, &platformPort);
    int controlFd = listenTcp(sim.config.controlAddress, sim.config.controlPort, &controlPort);
    int searchFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa;
    // searchOk is false when the address does not parse or is not loopback, and the && on the next
    // check then skips the bind.
    bool searchOk = zkw::parseAddress(sim.config.searchAddress, 1, sa) && zkw::isLoopback(sa);
    sa.sin_port = htons(uint16_t(sim.config.searchPort));
    searchOk = searchOk && ::bind(searchFd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) == 0;
    if (platformFd < 0 || controlFd < 0 || !searchOk) {
        std::fprintf(stderr,
                     "korvane-devsim: cannot bind platform %s:%d, control %s:%d or search %s:%d\n",
                     sim.config.platformAddress.c_str(),
                     sim.config.platformPort,
                     sim.config.controlAddress.c_str(),
                     sim.config.controlPort,
                     sim.config.searchAddress.c_str(),
                     sim.config.searchPort);
        return 1;
    }
    // getsockname reads back the port the kernel actually bound, so a configured search port of 0
    // still reports a real port.
    socklen_t len = sizeof sa;
    ::getsockname(searchFd, reinterpret_cast<sockaddr *>(&sa), &len);
    searchPort = ntohs(sa.sin_port);

    // Every device port accepts before the ready file is written: a client
    // that reads it may connect at once.
    for (auto &d : sim.devices)
        if (!bindDeviceListeners(*d))
            std::fprintf(stderr,
                         "korvane-devsim: cannot bind %s:%d/%d yet, retrying\n",
                         d->cfg.address.c_str(),
                         d->cfg.port + sim.config.portOffset,
                         d->cfg.mediaPort + sim.config.portOffset);

    // These threads are never joined; the process ends through _Exit while they still run.
    std::vector<std::thread> threads;
    for (auto &d : sim.devices)
        threads.emplace_back(runDeviceListeners, d);
    threads.emplace_back(runPlatform, platformFd);
    threads.emplace_back(runControl, controlFd);
    threads.emplace_back(runSearch, searchFd);
    // Encode the clips of the configured formats in the background.
    threads.emplace_back([] {
        std::set<std::string> done;
        for (const auto &d : g_sim->devices) {
            const DeviceConfig &c = d->cfg;
            // s = 0 takes the main stream's size and s = 1 the sub stream's; once quit is set, the
            // video loop stops.
            for (int s = 0; s < 2 && !g_sim->quit.load(); ++s) {
                int w = s ? c.subWidth : c.mainWidth, h = s ? c.subHeight : c.mainHeight;
                videoClip(c.codec,
                          w,
                          h,
                          c.fps,
                          c.keyInterval,
                          g_sim->config.clipSeconds,
                          g_sim->config.drawName ? pictureLabel(c, 0) : std::string());
            }
            if (c.audio)
                audioClip(c.audioCodec, g_sim->config.clipSeconds);
        }
    });

    // The file is written under a temporary name and then renamed onto readyPath, so a reader
    // polling for it never sees a partial file.
    if (!readyPath.empty()) {
        std::string tmp = readyPath + ".tmp";
        {
            // The inner block closes the stream, which flushes the three lines before the rename.
            std::ofstream out(tmp);
            out << "control=" << controlPort << "\nplatform=" << platformPort
                << "\nsearch=" << searchPort << "\n";
        }
        std::rename(tmp.c_str(), readyPath.c_str());
    }
    std::fprintf(stderr,
                 "korvane-devsim: %zu devices; platform %s:%d, search %s:%d, control %s:%d\n",
                 sim.devices.size(),
                 sim.config.platformAddress.c_str(),
                 platformPort,
                 sim.config.searchAddress.c_str(),
                 searchPort,
                 sim.config.controlAddress.c_str(),
                 controlPort);
    // The loop ends on SIGINT or SIGTERM, or when another thread sets sim.quit.
    while (!sim.quit.load() && !g_signalled)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Setting quit also stops the background clip encoding at its next check.
    sim.quit = true;
    // Connection threads are detached and blocked on sockets: leave without
    // waiting for them.
    std::fflush(stderr);
    // _Exit runs no destructors and no atexit handlers, and it does not flush stdio, which is why
    // stderr is flushed just before.
    std::_Exit(0);
}
