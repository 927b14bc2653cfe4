/*
 * Runs one named live-grid scenario against the simulator and prints its figures, each name
 * prefixed with the scenario name. After the cameras log in and the page is shown at the
 * scenario's layout, a decode-only phase starts every stream into hidden renderers to measure
 * decoding CPU and memory alone, then stops them. The grid phase binds each cell, waits 5 s,
 * snapshots the FrameWatch, TickWatch, frame-pool, CPU and memory counters, runs the event loop
 * for the given seconds in two halves and prints differences against those snapshots. The watch is
 * switched to measuring only for that window and unbinds all cells at the end.
 */
#include "bench/live_grid_bench/FiguresRun.h"

#include "bench/live_grid_bench/BenchCameras.h"
#include "bench/live_grid_bench/BenchKit.h"
#include "bench/live_grid_bench/FrameWatch.h"
#include "bench/live_grid_bench/TickWatch.h"
#include "common/KorvaneEvent.h"
#include "liveview/VideoForm.h"
#include "media/OpenglRender.h"
#include "tests/liveview/livewire/LiveWireSim.h"

#include <QTest>

#include <cstdio>
#include <memory>

using namespace bench;

// Looks the name up among the four fixed scenarios, case-sensitively; on no match out is left
// untouched and false is returned.
bool scenarioByName(const QByteArray &name, Scenario *out)
{
    // Fields are name, cell count, stream (0 main, 1 sub) and frame size; the three sub scenarios
    // differ only in cell count.
    const Scenario all[] = {{"sub1", 1, 1, "352x288"},
                            {"sub16", 16, 1, "352x288"},
                            {"sub64", 64, 1, "352x288"},
                            {"main16", 16, 0, "1920x1080"}};
    for (const Scenario &s : all) {
        if (s.name == name) {
            *out = s;
            return true;
        }
    }
    return false;
}

namespace {

struct PoolCounts
{
    quint64 drawn = 0;
    quint64 dropped = 0;
    quint64 skipped = 0;
    quint64 refused = 0;
};

// Sums the frame-pool counters and skipped frames of the first cells cells; runScenario subtracts
// a call made before the window from one made after it.
PoolCounts poolCounts(MainviewVideoWidget *grid, int cells)
{
    PoolCounts c;
    for (int i = 0; i < cells; ++i) {
        VideoForm *cell = grid->cell(i);
        c.drawn += cell->framePool().drawnFrames();
        c.dropped += cell->framePool().droppedFrames();
        c.refused += cell->framePool().refusedFrames();
        c.skipped += cell->skippedFrames();
    }
    return c;
}

} // namespace

int runScenario(const Scenario &s, int seconds)
{
    const QByteArray p = s.name + "_";
    auto name = [&p](const char *what) { return QByteArray(p + what); };
    std::printf(
            "scenario %s: %d cells of %s streams %s at 25 fps, %d s of grid, %d s decode-only\n",
            s.name.constData(),
            s.cells,
            s.stream == 0 ? "main" : "sub",
            s.size.constData(),
            seconds,
            seconds / 2);
    std::fflush(stdout);

    FrameWatch watch;
    // The main stream always has the scenario size; the sub stream has it only in sub scenarios,
    // and 352x288 otherwise.
    livewire::SimClient client(cameraEntries("BENCH-CAM",
                                             s.cells,
                                             s.size.constData(),
                                             s.stream == 1 ? s.size.constData() : "352x288"));
    const QList<LiveDevice *> devices = logInCameras(client, "BENCH-CAM", s.cells, watch);
    if (devices.isEmpty())
        return 1;

    livewire::LivePage live(client, 1920, 1080);
    if (!QTest::qWaitForWindowExposed(&live.page)) {
        std::printf("bench: the window was not shown\n");
        return 1;
    }
    MainviewVideoWidget *grid = live.grid();
    // Switches the grid to a layout of s.cells cells, then runs the event loop a second before
    // cell sizes are read.
    live.post(EVENT_SCREEN_LAYOUT, s.cells);
    runFor(1);
    // Baseline for the per-stream memory figures: resident size with the page shown and no stream
    // running.
    const double rssEmpty = residentMb();
    print(name("rss_empty_client").constData(), rssEmpty, "MB");
    print(name("cell_width").constData(), grid->cell(0)->width(), "px");
    print(name("cell_height").constData(), grid->cell(0)->height(), "px");

    TickWatch ticks;
    LiveStreamManager *manager = client.manager();

    // Decode only: renderers never shown take no frame; the first seconds
    // let the simulator encode its clips and the decoders start.
    double decodeCpu = 0;
    {
        std::vector<std::unique_ptr<OpenglRender>> hidden;
        for (LiveDevice *device : devices) {
            hidden.push_back(std::make_unique<OpenglRender>());
            hidden.back()->setState(false);
            manager->startLive(device, hidden.back().get(), s.stream);
        }
        runFor(5);
        const long f0 = watch.decoded();
        const double c0 = cpuSeconds();
        const double t0 = nowMs();
        runFor(seconds / 2.0);
        const double wall = (nowMs() - t0) / 1000.0;
        // CPU of all threads as a percentage of wall time, so it can exceed 100: 2.4 s of CPU over
        // 8 s of wall is 30%.
        decodeCpu = 100.0 * (cpuSeconds() - c0) / wall;
        print(name("decode_only_frames_decoded").constData(),
              double(watch.decoded() - f0) / wall,
              "fps");
        print(name("decode_only_cpu").constData(), decodeCpu, "%");
        print(name("decode_only_rss_per_stream_above_empty").constData(),
              (residentMb() - rssEmpty) / s.cells,
              "MB");
        // Each stream is stopped with the same renderer and stream it was started with, then a
        // second passes before the grid binds.
        for (int i = 0; i < devices.size(); ++i)
            manager->stopLive(devices[i], hidden[size_t(i)].get(), s.stream);
        runFor(1);
    }

    // The grid: each cell bound the way the device list binds a channel,
    // on the scenario's stream.
    const double bindStart = nowMs();
    for (int i = 0; i < s.cells; ++i) {
        watch.bind(grid->cell(i), i);
        grid->cell(i)->bindDevice(devices[i], s.stream);
    }
    // Only the binding calls are timed; frames arriving afterwards are not part of bindMs.
    const double bindMs = nowMs() - bindStart;
    runFor(5);
    // These first-frame figures are read after the 5 s settle, before the measured window starts.
    const int withoutFrame = watch.cellsWithoutFrame();
    const std::vector<double> firsts = watch.firstFrames();
    const std::vector<double> firstDecoded = watch.firstDecoded();
    const std::vector<double> decodedToDrawn = watch.decodedToDrawn();
    // Counter snapshots before the window; each rate below is the difference divided by the
    // window's wall time.
    const PoolCounts before = poolCounts(grid, s.cells);
    const long decoded0 = watch.decoded();
    const long foreign0 = watch.foreignFrames();
    const double c0 = cpuSeconds();
    const double gui0 = threadCpuMs();
    watch.setMeasuring(true);
    ticks.reset();
    const double t0 = nowMs();
    runFor(seconds / 2.0);
    // Memory is read at the half so the growth figures cover only the second half of the window.
    const double rssHalf = residentMb();
    const double heapHalf = heapInUseMb();
    runFor(seconds / 2.0);
    const double wall = (nowMs() - t0) / 1000.0;
    const double cpu = 100.0 * (cpuSeconds() - c0) / wall;
    // Milliseconds of this thread's CPU over seconds of wall, divided by 10, give a percentage:
    // 3000 ms over 10 s is 30%.
    const double guiCpu = (threadCpuMs() - gui0) / (10.0 * wall);
    const double rssEnd = residentMb();
    const double heapEnd = heapInUseMb();
    watch.setMeasuring(false);
    const double gap = ticks.longest();
    const double gapRunning = ticks.longestRunning();
    const double gapWaiting = ticks.longestWaiting();
    const int longGaps = ticks.longGaps();
    const PoolCounts after = poolCounts(grid, s.cells);
    const std::vector<double> delays = watch.takeDelays();
    const double delivered = double(watch.decoded() - decoded0);
    const double drawn = double(after.drawn - before.drawn);
    const double replaced = double(after.dropped - before.dropped);

    std::vector<double> drawnFirsts;
    // Negative entries are left out of the first-frame median and maximum.
    for (double f : firsts) {
        if (f >= 0)
            drawnFirsts.push_back(f);
    }
    print(name("grid_cpu").constData(), cpu, "%");
    // Grid CPU as a multiple of decode-only CPU; 0 when the decode-only figure was not positive.
    print(name("grid_cpu_vs_decode_only").constData(), decodeCpu > 0 ? cpu / decodeCpu : 0.0, "x");
    print(name("grid_gui_thread_cpu").constData(), guiCpu, "%");
    print(name("frames_delivered").constData(), delivered / wall, "fps");
    print(name("frames_drawn").constData(), drawn / wall, "fps");
    print(name("frames_replaced_by_newer").constData(), replaced / wall, "fps");
    print(name("frames_let_go_off_screen").constData(),
          double(after.skipped - before.skipped),
          "frames");
    print(name("frames_refused").constData(), double(after.refused), "frames");
    // Share of delivered frames that were drawn or replaced by a newer one: 950 drawn and 40
    // replaced of 1000 delivered gives 99%.
    print(name("frames_drawn_or_replaced").constData(),
          delivered > 0 ? 100.0 * (drawn + replaced) / delivered : 0.0,
          "%");
    print(name("paint_delay_median").constData(), percentile(delays, 0.5), "ms");
    print(name("paint_delay_p99").constData(), percentile(delays, 0.99), "ms");
    print(name("first_frame_median").constData(), percentile(drawnFirsts, 0.5), "ms");
    print(name("first_frame_max").constData(),
          drawnFirsts.empty() ? 0.0 : percentile(drawnFirsts, 1.0),
          "ms");
    print(name("first_decoded_median").constData(), percentile(firstDecoded, 0.5), "ms");
    print(name("first_decoded_max").constData(),
          firstDecoded.empty() ? 0.0 : percentile(firstDecoded, 1.0),
          "ms");
    print(name("first_decoded_to_first_drawn_median").constData(),
          percentile(decodedToDrawn, 0.5),
          "ms");
    print(name("first_decoded_to_first_drawn_max").constData(),
          decodedToDrawn.empty() ? 0.0 : percentile(decodedToDrawn, 1.0),
          "ms");
    print(name("binding_all_cells").constData(), bindMs, "ms");

    print(name("cells_without_frame_after_5s").constData(), withoutFrame, "cells");
    print(name("gui_longest_gap").constData(), gap, "ms");
    print(name("gui_longest_gap_running").constData(), gapRunning, "ms");
    print(name("gui_longest_gap_waiting_for_cpu").constData(), gapWaiting, "ms");
    print(name("gui_gaps_over_50ms").constData(), longGaps, "gaps");
    print(name("rss_after_run").constData(), rssEnd, "MB");
    print(name("rss_growth_last_half").constData(), rssEnd - rssHalf, "MB");
    // Heap memory the program holds (free blocks the allocator keeps excluded).
    print(name("heap_in_use_growth_last_half").constData(), heapEnd - heapHalf, "MB");
    print(name("rss_per_stream_above_empty").constData(), (rssEnd - rssEmpty) / s.cells, "MB");
    print(name("frames_of_another_camera").constData(),
          double(watch.foreignFrames() - foreign0),
          "frames");
    // Unbinds every cell the watch bound before returning.
    watch.unbindAll();
    return 0;
}
