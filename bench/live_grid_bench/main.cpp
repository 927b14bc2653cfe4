// live_grid_bench: the live view's grid on the client's whole stream path
// (device library -> stream manager -> player -> cell pool -> paint) against
// simulated cameras, in a 1920x1080 window.
//
// Default: four scenarios, each in a fresh child process (so one does not
// inherit another's heap): 1, 16 and 64 cells of sub streams 352x288 and 16
// cells of 1080p main streams, all at 25 fps. Each prints the decode-only
// CPU of its streams, the grid's CPU and their ratio, frames delivered,
// drawn and replaced by newer ones, paint delay (camera stamp to paint),
// time to the first frame, the GUI thread's longest gap, and RSS after the
// run with its growth over the second half.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/live_grid_bench [--seconds S]
//        [--scenarios sub1,sub16,sub64,main16] [--path auto|gl|raster]
//        [--mode figures|soak|surfaces] [--cycles N] [--trim]
//
// --seconds: length of the grid run (default 60; the decode-only run is half).
// --path: the drawing path (default: as the client chooses it).
// --mode soak: --cycles start/stop cycles of 64 cells (default 1000), with
// resizes, layout changes and full screen; --trim gives free heap memory back
// after each stop.
// --mode surfaces: the cost of 64 OpenGL widgets against one and against
// raster widgets, without video.
//
// KORVANE_BIN names the folder of korvane-devsim (default: this program's).
#include "bench/live_grid_bench/FiguresRun.h"
#include "bench/live_grid_bench/SoakRun.h"
#include "bench/live_grid_bench/SurfaceCostRun.h"
#include "media/RenderPathChoice.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QProcess>

#include <cstdio>

namespace {

QByteArray argValue(const QStringList &args, const char *name, const QByteArray &fallback)
{
    const int at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toLatin1() : fallback;
}

// Runs one scenario in a child process and passes its lines on.
int runChild(const QByteArray &scenario, const QStringList &args)
{
    QStringList childArgs{QStringLiteral("--scenario"), QString::fromLatin1(scenario)};
    for (const char *option : {"--seconds", "--path"}) {
        const int at = args.indexOf(QLatin1String(option));
        if (at >= 0 && at + 1 < args.size())
            childArgs << args[at] << args[at + 1];
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), childArgs);
    if (!child.waitForStarted()) {
        std::printf("bench: scenario %s did not start\n", scenario.constData());
        return 1;
    }
    while (child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1000);
        while (child.canReadLine()) {
            const QByteArray line = child.readLine();
            if (!line.startsWith("bench: done")) {
                std::fputs(line.constData(), stdout);
                std::fflush(stdout);
            }
        }
    }
    QByteArray rest = child.readAll();
    std::fputs(rest.replace("bench: done\n", "").constData(), stdout);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // As the client sets them up.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The figures only: the libraries' and the manager's debug lines stay out.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const QStringList args = app.arguments();
    const int seconds = std::max(4, argValue(args, "--seconds", "60").toInt());
    const QByteArray mode = argValue(args, "--mode", "figures");
    const QByteArray path = argValue(args, "--path", "auto");
    const QByteArray scenario = argValue(args, "--scenario", "");
    if (!qEnvironmentVariableIsSet("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toLocal8Bit());

    if (path == "gl")
        RenderPathChoice::force(RenderPathChoice::Gl);
    else if (path == "raster")
        RenderPathChoice::force(RenderPathChoice::Raster);
    const RenderPathChoice::Path chosen = RenderPathChoice::current();
    if (scenario.isEmpty()) {
        std::printf("bench: live_grid_bench, %s\n", mode.constData());
        const QByteArray renderer = RenderPathChoice::probedRenderer();
        std::printf("gl: %s\n",
                    renderer.isEmpty() ? "(not probed or no context)" : renderer.constData());
        std::printf("drawing path: %s%s\n",
                    RenderPathChoice::name(chosen),
                    path == "auto" ? "" : " (forced)");
        std::fflush(stdout);
    }

    int result = 0;
    if (!scenario.isEmpty()) {
        Scenario s;
        if (!scenarioByName(scenario, &s)) {
            std::printf("bench: unknown scenario %s\n", scenario.constData());
            return 1;
        }
        result = runScenario(s, seconds);
    } else if (mode == "soak") {
        result = runSoak(std::max(1, argValue(args, "--cycles", "1000").toInt()),
                         args.contains("--trim"));
    } else if (mode == "surfaces") {
        result = runSurfaceCost(seconds);
    } else {
        const QList<QByteArray> names
                = argValue(args, "--scenarios", "sub1,sub16,sub64,main16").split(',');
        for (const QByteArray &name : names)
            result |= runChild(name, args);
    }
    std::printf("bench: done\n");
    return result;
}
