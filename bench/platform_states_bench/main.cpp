// The platform's on-line states of an account at three sizes (recorders of 64
// channels): every notice handled before the device list (the registry keeps
// them), the list (its records take them and are announced with them), and
// the list sent again with every record on line. The main window's pages and
// the playback registry are in place; the messages are handed to the window as
// the library's events would be, and a list is timed until the window has
// taken it in (a chunk per turn of the event loop). Figures: each step's time
// and its time per entry, which stays about flat while the account grows.
// Usage: platform_states_bench
#include "bench/common/BenchFigures.h"
#include "device/CallbackRecords.h"
#include "device/EventPayloads.h"
#include "liveview/MainView.h"
#include "shell/MainWindow.h"
#include "tests/shell/mainhub/HubFixture.h"

#include <QApplication>
#include <QByteArrayList>
#include <cstdio>
#include <string>

namespace {

constexpr int kChannels = 64;

QByteArray recorderId(int n)
{
    return QStringLiteral("R%1").arg(n, 6, 10, QLatin1Char('0')).toLatin1();
}

void post(MainWindow &window, int code, const QByteArray &data)
{
    KorvaneEvent event(EVENT_PLATFORM_MESSAGE,
                       makePlatformMessageRecord(code, data.constData(), data.size()),
                       0);
    QCoreApplication::sendEvent(&window, &event);
}

// A list larger than one chunk is taken in a chunk per turn of the event
// loop: it is in once the intake has ended.
void takeIn(MainWindow &window)
{
    while (window.isPlatformIntakeRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Returns false when a record did not end on line.
bool run(int recorders)
{
    CoreScope core(nullptr, LoginType::Platform);
    MainWindow window;
    window.initWindow(LoginType::Platform);

    QByteArrayList ids;
    QByteArray list = "<DeviceList>\n";
    for (int r = 1; r <= recorders; ++r) {
        const QByteArray id = recorderId(r);
        ids << id;
        for (int ch = 1; ch <= kChannels; ++ch) {
            const QByteArray channel = id + "-CH-" + QByteArray::number(ch);
            ids << channel;
            list += "  <Device><DevId>" + channel + "</DevId><DevName>" + channel
                    + "</DevName><DevGroupName>" + id
                    + "</DevGroupName><LoginName>admin</LoginName><LoginPassword>pw"
                      "</LoginPassword><DevType>200</DevType></Device>\n";
        }
    }
    list += "</DeviceList>\n";

    const double start = bench::nowMs();
    for (const QByteArray &id : ids)
        post(window, ZK_PMSG_DEVICE_ONLINE, id);
    const double noticed = bench::nowMs();
    post(window, ZK_PMSG_DEVICE_LIST, list);
    takeIn(window);
    const double listed = bench::nowMs();
    post(window, ZK_PMSG_DEVICE_LIST, list);
    takeIn(window);
    const double again = bench::nowMs();

    for (const QByteArray &id : ids) {
        LiveDevice *device = core.registry()->findDevice(QString::fromLatin1(id));
        if (!device || device->state != DeviceState::Online) {
            std::printf("error: %s not on line\n", id.constData());
            return false;
        }
    }
    const std::string size = std::to_string(ids.size());
    const double entries = double(ids.size());
    bench::print("platform_states_notices_" + size, noticed - start, "ms");
    bench::print("platform_states_list_" + size, listed - noticed, "ms");
    bench::print("platform_states_list_again_" + size, again - listed, "ms");
    bench::print(
            "platform_states_list_per_entry_" + size, (listed - noticed) * 1000.0 / entries, "us");
    bench::print("platform_states_list_again_per_entry_" + size,
                 (again - listed) * 1000.0 / entries,
                 "us");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int recorders : {10, 40, 160}) {
        if (!run(recorders))
            return 1;
    }
    std::printf("bench: done\n");
    std::fflush(stdout);
    return 0;
}
