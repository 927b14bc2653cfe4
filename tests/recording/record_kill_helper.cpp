// Records a camera with sound and two recorder channels from a private
// simulator into <folder>/rec until it is killed. For every writer it prints,
// at once, "first <day folder> <ms>" with the sender's time of the first video
// key frame the writer took (time 0 of its first file), and "ready" once every
// device wrote for a while. Used by tst_RecordKill.
#include "RecordSim.h"

#include "device/LibraryApi.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

namespace {

ZentrikApi g_library;
std::mutex g_mutex;
std::map<int, std::string> g_folders; // guarded by g_mutex
std::set<int> g_reported;             // guarded by g_mutex

int startWriter(const ZK_MediaHeader *header,
                const char *folder,
                int seconds,
                int reserved,
                int stream,
                ZK_FileNameCallback cb,
                void *user)
{
    const int writer
            = g_library.startRecordWriter(header, folder, seconds, reserved, stream, cb, user);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (writer > 0)
        g_folders[writer] = folder;
    return writer;
}

int inputFrame(
        int writer, const char *data, int length, int isVideo, int frameType, double timestamp)
{
    const int result
            = g_library.locInputRecordStream(writer, data, length, isVideo, frameType, timestamp);
    if (result == 0 && isVideo && frameType) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_reported.insert(writer).second) {
            std::printf("first %s %.0f\n", g_folders[writer].c_str(), timestamp);
            std::fflush(stdout);
        }
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The library's writer, watched: the first key frame of each file is told.
    g_library = libraryZentrikApi();
    ZentrikApi api = g_library;
    api.startRecordWriter = &startWriter;
    api.locInputRecordStream = &inputFrame;
    installZentrikApi(api);

    recordsim::EngineFactoryScope factory;
    simtest::SimClient client(
            {recordsim::cameraJson("KILL-CAM", true), recordsim::recorderJson("KILL-NVR", 2)});
    if (!client.ready() || cms_db_open((root + "/Korvane.db").toUtf8().constData(), 1) != 0)
        return 3;
    RecordManager *engine = client.core()->recordManager();
    engine->initDefaultStrategy();
    LiveDevice *camera = client.addCamera(0, "KILL-CAM");
    LiveDevice *recorder = client.addRecorder(1, "KILL-NVR");
    if (!camera || !recorder)
        return 4;
    for (int n = 1; n <= 2; ++n)
        client.channel(recorder, n)->state = DeviceState::Online;
    if (!recordsim::storeStrategy(
                engine,
                "Kill",
                {root + "/rec"},
                {{"KILL-CAM", 0, 0, 0}, {"KILL-NVR", 1, 1, 0}, {"KILL-NVR", 1, 2, 1}},
                {{0, 1440}},
                1))
        return 5;
    engine->startRecordSchedule("Kill");
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_reported.size() >= 3 && engine->stats().framesWritten > 300) {
            std::printf("ready\n");
            std::fflush(stdout);
            ready.stop();
        }
    });
    ready.start(100);
    return app.exec();
}
