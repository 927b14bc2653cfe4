// --mode render: four playback cells fed 1080p pictures at 25 frames/s each
// from their own threads while the window's 20 ms tick repaints them, and a
// time line holding a day of 1,440 one-minute records painted and clicked
// once per tick. Prints `name: value` lines.
#include "RenderMode.h"

#include "common/Globals.h"
#include "media/RenderPathChoice.h"
#include "playwin/TimeLine.h"
#include "playwin/VideoWnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

QByteArray pictureOf(int w, int h, int shade)
{
    // The buffer starts filled with 128 throughout. Its first int32 is the pitch (the width), and
    // the w x h luma bytes from offset 16 carry the shade. The bytes after the luma keep 128.
    QByteArray frame(int(FrameBuffer::requiredBytes(w, h)), char(128));
    const int32_t pitch = w;
    std::memcpy(frame.data(), &pitch, sizeof pitch);
    std::memset(frame.data() + 16, shade, size_t(w) * size_t(h));
    return frame;
}

// Nearest rank without interpolation on a sorted copy. For 10 values and p 0.99, the index is
// floor(8.91) = 8, the ninth smallest; p 1.0 gives the maximum. An empty input gives 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1)))];
}

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    // An empty input gives 0 rather than dividing by zero.
    return values.empty() ? 0 : sum / values.size();
}

void cells(int seconds)
{
    g_loginType = LoginType::Local;
    QWidget top;
    auto *layout = new QVBoxLayout(&top);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *wnd = new VideoWnd(nullptr);
    layout->addWidget(wnd);
    top.resize(1280, 720);
    top.show();
    QElapsedTimer settle;
    settle.start();
    // Half a second of events lets the window show before the render path and renderer are read
    // and printed.
    while (settle.elapsed() < 500)
        QApplication::processEvents();
    const RenderPathChoice::Path path = RenderPathChoice::current();
    const QByteArray renderer = RenderPathChoice::probedRenderer();
    std::printf("render_path: %s%s (%s)\n",
                RenderPathChoice::name(path),
                RenderPathChoice::isSoftwareRenderer(renderer) ? ", software GL" : "",
                renderer.isEmpty() ? "no GL renderer" : renderer.constData());
    // Every cell is set not stopped before the feeders start pushing pictures.
    for (int i = 0; i < wnd->cellCount(); ++i)
        wnd->cell(i)->setStopped(false);

    const QByteArray picture = pictureOf(1920, 1080, 90);
    std::atomic<bool> stop{false};
    std::atomic<long> delivered{0};
    std::vector<std::thread> feeders;
    for (int i = 0; i < wnd->cellCount(); ++i) {
        VideoWidget *cell = wnd->cell(i);
        // Each feeder sleeps until an absolute deadline 40 ms after the last one, so a slow
        // inputFrame does not push later frames back. Each cell gets 25 pictures/s.
        feeders.emplace_back([cell, &picture, &stop, &delivered] {
            auto next = std::chrono::steady_clock::now();
            while (!stop) {
                cell->inputFrame(picture.constData(), picture.size(), 1920, 1080);
                ++delivered;
                next += std::chrono::milliseconds(40);
                std::this_thread::sleep_until(next);
            }
        });
    }

    std::vector<double> paints;
    double longestGap = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    QTimer tick;
    // The tick measures the largest gap between timeouts in ms, where the ideal is 20. The first
    // timeout has no previous tick, so it records no gap.
    tick.setTimerType(Qt::CoarseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick)
            longestGap = std::max(longestGap, (now - lastTick) / 1e6);
        lastTick = now;
        QElapsedTimer paint;
        paint.start();
        // The window's tick: the playing cells repaint when a picture waits.
        wnd->updatePlaying();
        wnd->repaint();
        paints.push_back(paint.nsecsElapsed() / 1e6);
    });
    tick.start(20);
    while (clock.elapsed() < seconds * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    tick.stop();
    // The tick stops before the feeders, and all threads are joined before the counters are read.
    // The threads hold references to picture, stop and delivered, so the join must also come
    // before this function's end.
    stop = true;
    for (std::thread &t : feeders)
        t.join();
    quint64 drawn = 0;
    // Frames drawn are counted from each cell's pool. Comparing this with the delivered count
    // shows how many pictures were never drawn.
    for (int i = 0; i < wnd->cellCount(); ++i)
        drawn += wnd->cell(i)->framePool().drawnFrames();
    std::printf("cells_delivered_fps: %.1f frames/s\n", delivered.load() / double(seconds));
    std::printf("cells_drawn_fps: %.1f frames/s\n", drawn / double(seconds));
    std::printf("cells_tick_paint_mean_ms: %.2f ms\n", mean(paints));
    std::printf("cells_tick_paint_p99_ms: %.2f ms\n", percentile(paints, 0.99));
    std::printf("cells_longest_gui_gap_ms: %.1f ms\n", longestGap);
}

void timeLine(int ticks)
{
    TimeLine line;
    line.resize(1280, 60);
    line.show();
    QApplication::processEvents();
    const QDate today = QDate::currentDate();
    const int64_t midnight = QDateTime(today, QTime(0, 0)).toMSecsSinceEpoch();
    std::vector<ArchiveRecordPtr> records;
    // 1,440 records of 60,000 ms each cover the day from midnight without gaps, in two alternating
    // colours.
    for (int m = 0; m < 1440; ++m) {
        auto r = std::make_shared<ArchiveRecord>();
        r->start = midnight + int64_t(m) * 60000;
        r->duration = 60000;
        r->colour = m % 2 ? 0x80FFFF : 0xFF8080;
        r->markStart = r->start;
        r->markLength = r->duration;
        records.push_back(r);
    }
    line.setDay(midnight);
    line.setRecords(records);
    QImage canvas(line.size(), QImage::Format_RGB32);
    int selected = 0;
    QObject::connect(&line, &TimeLine::recordSelected, [&selected] { ++selected; });
    // Two passes run: the first at the current zoom, the second after 30 zoom-ins around x 640.
    // The label of each figure shows the zoom level actually reached.
    for (int zoomSteps : {0, 30}) {
        line.setAnchorX(640);
        for (int i = 0; i < zoomSteps; ++i)
            line.zoom(true);
        std::vector<double> paints;
        std::vector<double> clicks;
        for (int i = 0; i < ticks; ++i) {
            QElapsedTimer t;
            t.start();
            // The widget's own painting, without the window system's flush.
            line.render(&canvas);
            paints.push_back(t.nsecsElapsed() / 1e6);
            // Clicks walk across the widget in steps of 37 px, wrapping to stay between x 16 and
            // 1255 at mid-height. For example, i = 1 gives 53, and i = 34 gives 16 + 1258 % 1240 =
            // 34.
            const QPoint at(16 + (i * 37) % 1240, 30);
            QMouseEvent press(
                    QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            t.restart();
            QApplication::sendEvent(&line, &press);
            clicks.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("timeline_zoom%.0f_paint_mean_ms: %.3f ms (goal <= 2)\n",
                    double(line.zoomLevel()),
                    mean(paints));
        std::printf("timeline_zoom%.0f_paint_max_ms: %.3f ms\n",
                    double(line.zoomLevel()),
                    percentile(paints, 1.0));
        std::printf("timeline_zoom%.0f_click_mean_ms: %.3f ms\n",
                    double(line.zoomLevel()),
                    mean(clicks));
    }
    // The count covers recordSelected signals from both passes together.
    std::printf("timeline_clicks_selected: %d\n", selected);
}

} // namespace

int runRenderMode(int seconds)
{
    cells(seconds);
    // The time line runs 500 ticks per zoom pass, after the cells' timed run.
    timeLine(500);
    std::printf("bench: done\n");
    return 0;
}
