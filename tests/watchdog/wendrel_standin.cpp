// A stand-in for the client, watched by Wendrel in the tests. It answers window
// probes from its main thread and notes what happens in "standin.log" in its
// working folder, one line each: "<pid> started", "<pid> probe <n>",
// "<pid> hang", "<pid> exit".
// Options (a copy restarted by the watchdog gets none, so it stays healthy):
//   --hang-after-probes N  block the main thread after answering N probes (0: at once)
//   --exit-after-probes N  end right after answering N probes (so that no probe
//                          meets it on its way out)
//   --no-probe             run without a probe responder (no "main window")
// It ends by itself after WENDREL_STANDIN_LIFE_S seconds (default 30), hung or not.
// With WENDREL_CLIENT_LOCK set it takes that lock file as the client's guard
// does; a copy that finds it held notes "<pid> second", stays for
// WENDREL_STANDIN_SECOND_MS (default 0) without answering probes, and ends.
#include "platform/WindowProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

void note(const QByteArray &what)
{
    QFile log(QStringLiteral("standin.log"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(QByteArray::number(QCoreApplication::applicationPid()) + ' ' + what + '\n');
}

[[noreturn]] void hang()
{
    note("hang");
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char *argv[])
{
    bool ok = false;
    const int lifeS = qEnvironmentVariableIntValue("WENDREL_STANDIN_LIFE_S", &ok);
    ::alarm(ok && lifeS > 0 ? unsigned(lifeS) : 30u);

    QCoreApplication app(argc, argv);
    std::unique_ptr<QLockFile> guard;
    if (qEnvironmentVariableIsSet("WENDREL_CLIENT_LOCK")) {
        guard = std::make_unique<QLockFile>(qEnvironmentVariable("WENDREL_CLIENT_LOCK"));
        guard->setStaleLockTime(0);
        if (!guard->tryLock(0)) {
            note("second");
            QThread::msleep(static_cast<unsigned long>(
                    qMax(0, qEnvironmentVariableIntValue("WENDREL_STANDIN_SECOND_MS"))));
            return 0;
        }
    }
    const QStringList args = app.arguments();
    const auto intArg = [&args](const char *name) {
        const int i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : -1;
    };
    const int hangAfterProbes = intArg("--hang-after-probes");
    const int exitAfterProbes = intArg("--exit-after-probes");
    const auto exitNow = [] {
        note("exit");
        QCoreApplication::exit(0);
    };

    WindowProbeResponder responder;
    int probes = 0;
    QObject::connect(&responder, &WindowProbeResponder::probeAnswered, [&] {
        ++probes;
        note("probe " + QByteArray::number(probes));
        if (probes == hangAfterProbes)
            QTimer::singleShot(0, [] { hang(); });
        if (probes == exitAfterProbes)
            QTimer::singleShot(0, exitNow);
    });
    if (!args.contains(QLatin1String("--no-probe")) && !responder.start())
        return 3;
    note("started");
    if (hangAfterProbes == 0)
        QTimer::singleShot(0, [] { hang(); });
    return app.exec();
}
