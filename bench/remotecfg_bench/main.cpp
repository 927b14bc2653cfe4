// remotecfg_bench: opens the remote configuration dialog of a simulated
// camera (capability "full") a number of times and measures, per opening,
// the time from the camera's reply 300 to the filled Network Status page,
// and from a click on each page's tree entry to that page filled. Prints the
// median and the 95th percentile of each in ms.
//   REMOTECFG_BENCH_OPENINGS  number of openings (default 50)
//   REMOTECFG_BENCH_PAGES     comma list of page ids to click (default all rows)
//   REMOTECFG_BENCH_VIEW_SECONDS  how long the video capture page's preview
//                             and the video encode page's two previews are
//                             watched (default 20; 0: not run);
//                             prints frames drawn per second of each view
//                             and the frames the pool dropped
//
// The pages clicked are the rows of kPages: a page added to the dialog gets
// its row here (id and the name printed).
#include "bench/common/BenchFigures.h"
#include "ombrel.h"
#include "remotecfg/MD_VideoCode_Widget.h"
#include "remotecfg/MD_VideoCollect_Widget.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "tests/remotecfg/ConfigSimHost.h"
#include "tests/remotecfg/RemoteCfgFixture.h"
#include "tests/support/SimProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStackedWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// One page to time: id is what dialog->page and selectPage take, name labels its printed figure.
struct PageRow
{
    int id;
    const char *name;
};

// Pages are clicked in this order; a row whose page is already showing goes through page 101
// first.
const PageRow kPages[] = {
        {101, "ethernet"},         {105, "cloud_host"},   {108, "media_stream"},
        {200, "smart_analysis"},   {201, "input_alarm"},  {202, "motion_alarm"},
        {300, "video_capture"},    {302, "video_encode"}, {307, "privacy_mask"},
        {100, "network_status"},   {301, "time_title"},   {303, "picture_capture"},
        {304, "audio_capture"},    {305, "audio_encode"}, {306, "fill_light"},
        {308, "media_info"},       {500, "accounts"},     {501, "clock"},
        {502, "language"},         {503, "log"},          {504, "system_maintain"},
        {505, "regular_maintain"}, {506, "versions"},
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    OM_Init();                                                         // the alarm pages' previews
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); // the figures only
    // qEnvironmentVariableIntValue gives 0 for text that is not a number, and then no opening
    // runs.
    const int openings = qEnvironmentVariableIsSet("REMOTECFG_BENCH_OPENINGS")
                                 ? qEnvironmentVariableIntValue("REMOTECFG_BENCH_OPENINGS")
                                 : 50;
    // Left empty, every row of kPages is clicked.
    QList<int> wanted;
    for (const QString &id :
         qEnvironmentVariable("REMOTECFG_BENCH_PAGES").split(',', Qt::SkipEmptyParts))
        wanted << id.toInt();

    simtest::SimProcess sim(
            {R"({"name": "Bench", "kind": "ipc", "serial": "RC-BENCH", "password": "pw"})"},
            R"("networkRestartMs": 300)");
    if (!sim.ready()) {
        std::fprintf(stderr, "no simulator\n");
        return 1;
    }
    rctest::SettingsScope settings(
            15000, "http://127.0.0.1/client/appget.php?pkgname=korvane.app&g_f=1&q.php?s=%s");
    rctest::MessageRecorder messages;
    ConfigSimHost host;
    // A handle <= 0 means the log-in failed.
    const int handle = host.login(sim.device(0), "pw");
    if (handle <= 0) {
        std::fprintf(stderr, "no log-in\n");
        return 1;
    }

    std::vector<double> toStatus;
    // Click times in ms, keyed by page id; pages never reached get no entry and print nothing.
    std::map<int, std::vector<double>> toPage;
    QElapsedTimer clock;
    // The clock restarts at each opening when the host reports the dialog opened, so toStatus runs
    // from there to the status page shown.
    host.onOpened = [&clock](RemoteConfigSetting *) { clock.start(); };
    int failures = 0;
    for (int i = 0; i < openings; ++i) {
        RemoteConfigSetting *dialog = host.openDialog(handle);
        // A page shows when the stack's current widget is that page.
        auto shows
                = [&](int id) { return dialog->pageStack()->currentWidget() == dialog->page(id); };
        // Short-circuit: a null dialog counts as a failure before shows dereferences it.
        if (!dialog || !QTest::qWaitFor([&] { return shows(100); }, kHostWaitMs)) {
            ++failures;
            continue;
        }
        toStatus.push_back(double(clock.nsecsElapsed()) / 1e6);
        for (const PageRow &row : kPages) {
            if (!wanted.isEmpty() && !wanted.contains(row.id))
                continue;
            if (!dialog->page(row.id))
                continue; // not offered on this camera
            // If the target page already shows, page 101 is selected first so the click is a real
            // change; if that selection fails, the row is skipped without counting a failure.
            if (dialog->currentPage() == dialog->page(row.id) && !dialog->selectPage(101))
                continue;
            (void)QTest::qWaitFor([&] { return !dialog->isWaitingForPage(); }, kHostWaitMs);
            QElapsedTimer click;
            click.start();
            dialog->selectPage(row.id);
            // A page not shown within kHostWaitMs counts as a failure and adds no time.
            if (QTest::qWaitFor([&] { return shows(row.id); }, kHostWaitMs))
                toPage[row.id].push_back(double(click.nsecsElapsed()) / 1e6);
            else
                ++failures;
        }
        host.closeDialog();
    }

    // The encode page's previews: frames drawn per second against the
    // stream's rate, and whether dropped frames keep growing.
    const int viewSeconds = qEnvironmentVariableIsSet("REMOTECFG_BENCH_VIEW_SECONDS")
                                    ? qEnvironmentVariableIntValue("REMOTECFG_BENCH_VIEW_SECONDS")
                                    : 20;
    if (viewSeconds > 0) {
        RemoteConfigSetting *dialog = host.openDialog(handle);
        // Unlike the loop's lambda, this one checks dialog for null, since openDialog may return
        // none here.
        auto shows = [&](int id) {
            return dialog && dialog->pageStack()->currentWidget() == dialog->page(id);
        };
        if (dialog && QTest::qWaitFor([&] { return shows(100); }, kHostWaitMs)
            && dialog->selectPage(302)
            && QTest::qWaitFor([&] { return shows(302); }, kHostWaitMs)) {
            // Page 302 is taken to be the video encode widget, which owns both previews.
            auto *page = static_cast<MD_VideoCode_Widget *>(dialog->page(302));
            // Then both previews must draw a frame before the starting counts are taken, so
            // start-up does not weigh on the fps.
            page->onCheckBoxClicked(true);
            (void)QTest::qWaitFor(
                    [&] {
                        return page->mainView()->framePool().drawnFrames() > 0
                               && page->subView()->framePool().drawnFrames() > 0;
                    },
                    kHostWaitMs);
            struct Count
            {
                quint64 drawn, dropped;
            };
            auto counts = [](NDX_VideoView_RmCfg *v) {
                return Count{v->framePool().drawnFrames(), v->framePool().droppedFrames()};
            };
            const Count main0 = counts(page->mainView()), sub0 = counts(page->subView());
            QElapsedTimer watch;
            watch.start();
            Count mainHalf{}, subHalf{};
            bool half = false;
            // Each pass runs events for at most 5 ms, so drawing and frame delivery go on while
            // the time is watched.
            while (watch.elapsed() < viewSeconds * 1000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                // Taken once at half the time (10000 ms for 20 s), splitting drops into two halves
                // so growth in the second half shows.
                if (!half && watch.elapsed() >= viewSeconds * 500) {
                    half = true;
                    mainHalf = counts(page->mainView());
                    subHalf = counts(page->subView());
                }
            }
            const double seconds = double(watch.nsecsElapsed()) / 1e9;
            const Count main1 = counts(page->mainView()), sub1 = counts(page->subView());
            std::printf("video_encode_main_view: %.1f fps\n",
                        double(main1.drawn - main0.drawn) / seconds);
            std::printf("video_encode_sub_view: %.1f fps\n",
                        double(sub1.drawn - sub0.drawn) / seconds);
            // The counters only grow, so each unsigned difference is the count within that span.
            std::printf("video_encode_main_dropped_first_half: %llu count\n",
                        (unsigned long long)(mainHalf.dropped - main0.dropped));
            std::printf("video_encode_main_dropped_second_half: %llu count\n",
                        (unsigned long long)(main1.dropped - mainHalf.dropped));
            std::printf("video_encode_sub_dropped_first_half: %llu count\n",
                        (unsigned long long)(subHalf.dropped - sub0.dropped));
            std::printf("video_encode_sub_dropped_second_half: %llu count\n",
                        (unsigned long long)(sub1.dropped - subHalf.dropped));
        } else {
            ++failures;
        }
        host.closeDialog();

        // Both lambdas capture dialog by reference, so they check the newly opened dialog.
        dialog = host.openDialog(handle);
        if (dialog && QTest::qWaitFor([&] { return shows(100); }, kHostWaitMs)
            && dialog->selectPage(300)
            && QTest::qWaitFor([&] { return shows(300); }, kHostWaitMs)) {
            auto *page = static_cast<MD_VideoCollect_Widget *>(dialog->page(300));
            (void)QTest::qWaitFor([&] { return page->view()->framePool().drawnFrames() > 0; },
                                  kHostWaitMs);
            const quint64 drawn0 = page->view()->framePool().drawnFrames();
            const quint64 dropped0 = page->view()->framePool().droppedFrames();
            QElapsedTimer watch;
            watch.start();
            while (watch.elapsed() < viewSeconds * 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const double seconds = double(watch.nsecsElapsed()) / 1e9;
            std::printf("video_capture_view: %.1f fps\n",
                        double(page->view()->framePool().drawnFrames() - drawn0) / seconds);
            std::printf("video_capture_dropped: %llu count\n",
                        (unsigned long long)(page->view()->framePool().droppedFrames() - dropped0));
        } else {
            ++failures;
        }
        host.closeDialog();
    }

    // Only openings that reached the status page are counted.
    std::printf("remotecfg_openings: %d count\n", int(toStatus.size()));
    bench::printSeriesMs("remotecfg_reply300_to_status", toStatus);
    // Series print in kPages order, only for pages with at least one timed click.
    for (const PageRow &row : kPages) {
        const auto it = toPage.find(row.id);
        if (it == toPage.end())
            continue;
        bench::printSeriesMs(("remotecfg_click_to_" + std::string(row.name)).c_str(), it->second);
    }
    // Failed openings, clicks and view phases together.
    std::printf("remotecfg_failures: %d count\n", failures);
    std::printf("bench: done\n");
    return 0;
}
