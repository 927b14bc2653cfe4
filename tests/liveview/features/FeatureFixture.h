// Shared set-up of the live-view feature tests: a live-view page over a
// registry fixture with a recording stream manager, and a fake device
// library that records the PTZ texts sent.
#pragma once

#include "tests/liveview/LiveViewFakes.h"

#include "common/Globals.h"
#include "device/EventPayloads.h"
#include "device/LiveStreamSlots.h"
#include "liveview/FeatureRegistry.h"
#include "liveview/ILiveStreams.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "tests/support/LibraryFake.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QPair>

#include <memory>

// Stream manager that also records captures, saving and audio calls.
class RecordingLiveStreams : public FakeLiveStreams
{
public:
    // A nonzero value is returned by startSaveStream, which then leaves the slot's saving flag
    // unset.
    int saveResult = 0;
    // Returned unchanged by capturePicture, so tests can feed capture failures to the cell.
    int captureResult = 0;
    // Paths given to startSaveStream and capturePicture, in call order.
    QByteArrayList folders;

    int startSaveStream(LiveDevice *device, int stream, const char *path) override
    {
        // The call and its path are logged before saveResult is checked, so a refused start still
        // shows up in calls and folders.
        calls << QStringLiteral("startSave %1 %2").arg(QLatin1String(device->address)).arg(stream);
        folders << QByteArray(path);
        if (saveResult != 0)
            return saveResult;
        StreamSlot &slot = device->streams[stream];
        // The guard lives until the method returns, so saving is set under the slot's lock.
        const auto lock = liveslots::lock(slot);
        slot.saving = true;
        return 0;
    }
    int capturePicture(LiveDevice *device, int stream, int format, const char *path) override
    {
        calls << QStringLiteral("capture %1 %2 %3")
                         .arg(QLatin1String(device->address))
                         .arg(stream)
                         .arg(format);
        folders << QByteArray(path);
        return captureResult;
    }
    void setAudioFormat(LiveDevice *device, int) override
    {
        calls << QStringLiteral("audioFormat %1").arg(QLatin1String(device->address));
    }
    AudioStart startAudio() override
    {
        calls << QStringLiteral("startAudio");
        // With soundOutput false this returns NoOutputDevice, as happens on a computer with no
        // output.
        return soundOutput ? AudioStart::Playing : AudioStart::NoOutputDevice;
    }
    bool soundOutput = true; // false: a computer without a sound output
    void stopAudio() override { calls << QStringLiteral("stopAudio"); }
};

// What the fake libraries were asked.
struct LibraryLog
{
    // Each list and value is a function-local static shared by the whole process; PageFixture's
    // constructor clears them, otherwise they carry over from one test to the next.
    static QList<QPair<int, QByteArray>> &ptz()
    {
        static QList<QPair<int, QByteArray>> texts;
        return texts;
    }
    static QStringList &calls()
    {
        static QStringList list;
        return list;
    }
    static int &startResult()
    {
        // The result that the next locStartSpeak or startSpeakById returns.
        static int r = 0;
        return r;
    }
};

inline int fakeSendControlXml(int handle, const char *text)
{
    // Keeps the handle and a copy of the text, and always reports success.
    LibraryLog::ptz().append({handle, QByteArray(text)});
    return 0;
}

// The talk, recording, reboot and configuration calls of the cells and the
// device list, written into LibraryLog::calls() ("startSpeak 7", ...).
inline void setRecordingBehaviour(LibraryFake &fake)
{
    ZentrikApi &api = fake.zk;
    api.sendControlXml = fakeSendControlXml;
    // These lambdas capture nothing, so they reach shared state only through LibraryLog's statics.
    api.locStartSpeak = [](int h) {
        LibraryLog::calls() << QStringLiteral("startSpeak %1").arg(h);
        // Unlike startSpeakById, this returns the same result on every call.
        return LibraryLog::startResult();
    };
    api.locStopSpeak = [](int h) {
        LibraryLog::calls() << QStringLiteral("stopSpeak %1").arg(h);
        return 0;
    };
    api.startSpeakById = [](const char *id) {
        LibraryLog::calls() << QStringLiteral("startSpeakById %1").arg(QLatin1String(id));
        const int r = LibraryLog::startResult();
        // With startResult set to -1, the first call returns -1 and the next returns 0.
        LibraryLog::startResult() = 0; // a second start succeeds
        return r;
    };
    api.stopSpeakById = [](const char *id) {
        LibraryLog::calls() << QStringLiteral("stopSpeakById %1").arg(QLatin1String(id));
        return 0;
    };
    // Only the handle and the second and third arguments are logged; the fourth is ignored.
    api.notifyRecordStart = [](int h, int noPort, int channel, int) {
        LibraryLog::calls()
                << QStringLiteral("notifyRecordStart %1 %2 %3").arg(h).arg(noPort).arg(channel);
        return 0;
    };
    api.reboot = [](int h) {
        LibraryLog::calls() << QStringLiteral("reboot %1").arg(h);
        return 0;
    };
    api.restoreDefaults = [](int h) {
        LibraryLog::calls() << QStringLiteral("restoreDefaults %1").arg(h);
        return 0;
    };
    api.getConfig = [](int h, int c, int, const char *, int, int *) {
        LibraryLog::calls() << QStringLiteral("getConfig %1 %2").arg(h).arg(c);
        return 0;
    };
}

struct PageFixture
{
    // Members are destroyed in reverse order, so the page goes first and the library fake goes
    // last.
    LibraryFake library; // first made, last gone
    RegistryFixture reg;
    RecordingLiveStreams streams;
    std::unique_ptr<MainView> page;

    // Sets the global login type, clears the library log, installs the fakes, and points the
    // global registry and stream hooks at this fixture's members.
    explicit PageFixture(LoginType loginType = LoginType::Local)
    {
        g_loginType = loginType;
        LibraryLog::ptz().clear();
        LibraryLog::calls().clear();
        LibraryLog::startResult() = 0;
        setRecordingBehaviour(library);
        setLiveFeatureRegistry(&reg.registry);
        setLiveStreams(&streams);
        // RegistryFixture::addDevice defaults to the group "Default", so that group must exist
        // before devices are added.
        reg.addGroup("Default", 1);
    }
    // Builds the page once the registry holds what the test needs.
    void build()
    {
        // Call this only after the registry holds the test's devices, because the page is built
        // over the registry and store as they are at that moment; grid() and cell() dereference
        // page and need build() first.
        page.reset(new MainView(nullptr, &reg.registry, &reg.store));
        page->resize(1029, 740);
        page->layoutWidgets();
        grid()->setPlayStatusHandlers({}, {});
    }
    ~PageFixture()
    {
        // The page is destroyed while the global hooks still point at live members; then the hooks
        // are cleared so nothing reaches members that are about to be destroyed.
        page.reset();
        setLiveStreams(nullptr);
        setLiveFeatureRegistry(nullptr);
        g_loginType = LoginType::Local;
    }
    MainviewVideoWidget *grid() const { return page->videoWidget(); }
    VideoForm *cell(int i) const { return grid()->cell(i); }
    // Binds a record into a cell and selects it.
    void show(LiveDevice *device, int index, int stream = 0)
    {
        cell(index)->bindDevice(device, stream);
        // The selection event is posted and then processed, so the cell is selected by the time
        // show returns.
        QCoreApplication::postEvent(grid(), new KorvaneEvent(EVENT_CELL_SELECTED, index));
        QCoreApplication::processEvents();
    }
};
