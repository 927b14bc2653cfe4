#include "device/LiveSdk.h"

#include "shell/LogWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>

#include <dlfcn.h>

namespace {

// Guards s_api and s_installed; the table is set before streams start and
// read (copied by reference) afterwards.
QMutex s_apiMutex;
LiveSdkApi s_api;
bool s_installed = false;

template <class F> bool bind(void *library, const char *name, F *slot)
{
    *slot = reinterpret_cast<F>(::dlsym(library, name));
    return *slot != nullptr;
}

void *openPlayerLibrary()
{
    // The program folder first (the library sits next to the client), then
    // the loader's own search path.
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath("libombrel.so");
    if (const char *bin = std::getenv("KORVANE_BIN"))
        candidates << QDir(QString::fromLocal8Bit(bin)).filePath("libombrel.so");
    candidates << "libombrel.so";
    for (const QString &path : candidates) {
        if (void *library = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL))
            return library;
    }
    return nullptr;
}

} // namespace

bool loadPlayerLibrary(LiveSdkApi *api)
{
    static void *library = openPlayerLibrary();
    if (!library) {
        writeLog(0, "player library libombrel.so not found: live video is not decoded");
        return false;
    }
    bool ok = true;
    ok &= bind(library, "OM_GetPort", &api->getPort);
    ok &= bind(library, "OM_OpenStream", &api->openStream);
    ok &= bind(library, "OM_SetDecodeCallback", &api->setDecodeCallback);
    ok &= bind(library, "OM_SetPlayMode", &api->setPlayMode);
    ok &= bind(library, "OM_Play", &api->play);
    ok &= bind(library, "OM_Stop", &api->stop);
    ok &= bind(library, "OM_FreePort", &api->freePort);
    ok &= bind(library, "OM_InputVideoData", &api->inputVideoData);
    ok &= bind(library, "OM_InputAudioData", &api->inputAudioData);
    bind(library, "OM_CapturePicture", &api->capturePicture); // optional
    if (!ok) {
        writeLog(0, "player library libombrel.so lacks a port function: live video is not decoded");
        api->getPort = nullptr; // without ports nothing else is called
    }
    return ok;
}

LiveSdkApi libraryLiveSdkApi()
{
    LiveSdkApi api;
    api.login = ZK_Login;
    api.logout = ZK_Logout;
    api.realPlayEx = ZK_RealPlayEx;
    api.stopRealPlay = ZK_StopRealPlay;
    api.addWatch = ZK_AddWatch;
    api.removeWatch = ZK_RemoveWatch;
    api.startSaveStream = ZK_StartSaveStream;
    api.stopSaveStream = ZK_StopSaveStream;
    api.startSaveStreamById = ZK_StartSaveStreamById;
    api.stopSaveStreamById = ZK_StopSaveStreamById;
    loadPlayerLibrary(&api);
    return api;
}

const LiveSdkApi &liveSdkApi()
{
    QMutexLocker locker(&s_apiMutex);
    if (!s_installed) {
        s_api = libraryLiveSdkApi();
        s_installed = true;
    }
    return s_api;
}

void setLiveSdkApi(const LiveSdkApi &api)
{
    QMutexLocker locker(&s_apiMutex);
    s_api = api;
    s_installed = true;
}
