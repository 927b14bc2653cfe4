/*
 * Runs start/stop cycles of 64 simulated cameras in the live page's 64-cell grid. Each cycle binds
 * every cell, first in the watch and then in the cell itself. It waits up to 5 s for all cells to
 * draw, sometimes reshapes the window, stops everything and samples memory. Figures print at the
 * end. The exit code is 1 if the cameras do not log in or the window is not shown.
 */
#include "bench/live_grid_bench/SoakRun.h"

#include "bench/live_grid_bench/BenchCameras.h"
#include "bench/live_grid_bench/BenchKit.h"
#include "bench/live_grid_bench/FrameWatch.h"
#include "bench/live_grid_bench/TickWatch.h"
#include "common/KorvaneEvent.h"
#include "liveview/VideoForm.h"
#include "tests/liveview/livewire/LiveWireSim.h"

#include <QTest>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

using namespace bench;

int runSoak(int cycles, bool trim)
{
    constexpr int kCells = 64;
    std::printf("soak: %d start/stop cycles of %d cells of sub streams 352x288 at 25 fps%s\n",
                cycles,
                kCells,
                trim ? ", free heap memory given back after each stop" : "");
    std::fflush(stdout);
    FrameWatch watch;
    livewire::SimClient client(cameraEntries("SOAK-CAM", kCells, "352x288", "352x288"));
    const QList<LiveDevice *> devices = logInCameras(client, "SOAK-CAM", kCells, watch);
    if (devices.isEmpty())
        return 1;
    livewire::LivePage live(client, 1920, 1080);
    if (!QTest::qWaitForWindowExposed(&live.page)) {
        std::printf("bench: the window was not shown\n");
        return 1;
    }
    MainviewVideoWidget *grid = live.grid();
    live.post(EVENT_SCREEN_LAYOUT, kCells);
    runFor(1);

    double rssAfterWarmUp = 0;
    double heapAfterWarmUp = 0;
    double rssMax = 0;
    double longestCycleMs = 0;
    int blankCycles = 0;
    const double started = nowMs();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const double cycleStart = nowMs();
        // The cameras rotate by one cell per cycle: in cycle 3, cell 0 shows camera 3 and cell 63
        // shows camera 2. Each reused cell therefore gets a different camera, and a leftover frame
        // shows up as foreign.
        const int offset = cycle % kCells;
        for (int i = 0; i < kCells; ++i) {
            const int camera = (i + offset) % kCells;
            // The watch is bound before the device, so first-frame timing starts before the stream
            // opens.
            watch.bind(grid->cell(i), camera);
            grid->cell(i)->bindDevice(devices[camera], 1);
        }
        // A time-out does not end the soak; the cycle is only counted as blank.
        if (!QTest::qWaitFor([&] { return watch.cellsWithoutFrame() == 0; }, 5000))
            ++blankCycles;
        // Every tenth cycle the window, the layout and full screen change
        // while the cells play.
        if (cycle % 10 == 5) {
            // Cycles 5, 25, 45… use 1600x900 and cycles 15, 35… use 1920x1080. The layout returns
            // to 64 cells before the stop.
            live.page.resize(cycle % 20 == 5 ? QSize(1600, 900) : QSize(1920, 1080));
            live.page.layoutWidgets();
            live.post(EVENT_SCREEN_LAYOUT, 16);
            runFor(0.2);
            live.post(EVENT_FULL_SCREEN, 1);
            runFor(0.3);
            live.post(EVENT_FULL_SCREEN, 0);
            runFor(0.2);
            live.post(EVENT_SCREEN_LAYOUT, kCells);
            runFor(0.2);
        }
        grid->stopAllCells();
        // After unbinding, onPaint ignores these cells until the next cycle binds them again.
        watch.unbindAll();
        runFor(0.05);
        if (trim)
            malloc_trim(0);
        longestCycleMs = std::max(longestCycleMs, nowMs() - cycleStart);
        const double rss = residentMb();
        rssMax = std::max(rssMax, rss);
        // The warm-up sample is taken at cycle 20, or at the last cycle if there are fewer: with
        // 10 cycles, at cycle 9.
        if (cycle == std::min(cycles - 1, 20)) {
            rssAfterWarmUp = rss;
            heapAfterWarmUp = heapInUseMb();
        }
        // Every 50 cycles the figures are flushed, so a long soak shows its memory as it goes.
        if ((cycle + 1) % 50 == 0) {
            std::printf("soak_cycle_%d_rss: %.1f MB\n", cycle + 1, rss);
            std::printf("soak_cycle_%d_heap_in_use: %.1f MB\n", cycle + 1, heapInUseMb());
            std::fflush(stdout);
        }
    }
    // The final RSS is read after two seconds with no cells playing.
    runFor(2);
    const double rssEnd = residentMb();
    print("soak_cycles", cycles, "cycles");
    print("soak_minutes", (nowMs() - started) / 60000.0, "min");
    print("soak_rss_after_20_cycles", rssAfterWarmUp, "MB");
    print("soak_rss_end", rssEnd, "MB");
    print("soak_rss_max", rssMax, "MB");
    print("soak_rss_growth_after_20_cycles", rssEnd - rssAfterWarmUp, "MB");
    print("soak_heap_in_use_after_20_cycles", heapAfterWarmUp, "MB");
    print("soak_heap_in_use_end", heapInUseMb(), "MB");
    print("soak_frames_of_another_camera", watch.foreignFrames(), "frames");
    print("soak_cycles_with_a_blank_cell_after_5s", blankCycles, "cycles");
    print("soak_longest_cycle", longestCycleMs, "ms");
    return 0;
}
