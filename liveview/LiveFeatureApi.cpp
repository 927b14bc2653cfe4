/*
 * Fills a table of function pointers with the device and player library calls and keeps one
 * process-wide copy of it. Callers read the table through liveFeatureApi(), and tests swap the
 * whole table with setLiveFeatureApi. The table also holds an optional device registry, which
 * talk-target look-ups prefer over the client core's. makeTalkHooks builds the talk capture's
 * encoder and sender hooks over whatever table is current when each hook runs.
 */
#include "liveview/LiveFeatureApi.h"

#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "media/TalkFramer.h"

#include "ombrel.h"
#include "zentrik.h"

#include <QByteArray>

namespace {

// Packs one talk frame for the library and clears both reserved words. The data pointer is
// borrowed, so it must stay valid for the send.
ZK_TalkFrame talkFrame(const char *data, unsigned length, unsigned timeMs, unsigned short sequence16,
                       unsigned sequence)
{
    ZK_TalkFrame frame{};
    frame.length = length;
    frame.timeMs = timeMs;
    frame.sequence16 = sequence16;
    frame.reserved[0] = 0;
    frame.reserved[1] = 0;
    frame.sequence = sequence;
    frame.data = data;
    return frame;
}

// Gives ZK_SendTalkData the flat signature the table's sendTalk slot expects.
int librarySendTalk(int loginHandle, const char *data, unsigned length, unsigned timeMs, unsigned short sequence16,
                    unsigned sequence)
{
    return ZK_SendTalkData(loginHandle, talkFrame(data, length, timeMs, sequence16, sequence));
}

int librarySendTalkById(const char *cloudId, const char *data, unsigned length, unsigned timeMs,
                        unsigned short sequence16, unsigned sequence)
{
    return ZK_SendTalkDataById(cloudId, talkFrame(data, length, timeMs, sequence16, sequence));
}

// Gives ZK_GetConfig the table's two-argument form by passing no input or output buffers.
int libraryGetConfig(int loginHandle, int command)
{
    return ZK_GetConfig(loginHandle, command, 0, nullptr, 0, nullptr);
}

int libraryReleaseAac()
{
    return OM_ReleaseAACEncode();
}

// Function-local static that is filled from the library table on first use. Every later read and
// every setLiveFeatureApi call goes through this one object.
LiveFeatureApi &table()
{
    static LiveFeatureApi api = libraryLiveFeatureApi(); // GUI thread only
    return api;
}

} // namespace

LiveFeatureApi libraryLiveFeatureApi()
{
    LiveFeatureApi api;
    api.startSpeak = ZK_Loc_StartSpeak;
    api.stopSpeak = ZK_Loc_StopSpeak;
    api.startSpeakById = ZK_StartSpeakById;
    api.stopSpeakById = ZK_StopSpeakById;
    api.notifyRecordStart = ZK_NotifyRecordStart;
    api.reboot = ZK_Reboot;
    api.restoreDefaults = ZK_RestoreDefaults;
    api.getConfig = libraryGetConfig;
    api.sendTalk = librarySendTalk;
    api.sendTalkById = librarySendTalkById;
    api.initAac = OM_InitAACEncode;
    api.encodeAac = OM_EncodeAAC;
    api.releaseAac = libraryReleaseAac;
    api.encodeOther = OM_EncodeAudio;
    return api;
}

const LiveFeatureApi &liveFeatureApi()
{
    return table();
}

// Replaces every slot, including registry, so a partial table leaves the other calls null.
void setLiveFeatureApi(const LiveFeatureApi &api)
{
    table() = api;
}

// A registry set in the table wins. Otherwise the client core's is used, and the result is null
// while no core exists.
DeviceManager *liveFeatureRegistry()
{
    if (liveFeatureApi().registry)
        return liveFeatureApi().registry;
    return g_clientCore ? g_clientCore->deviceManager() : nullptr;
}

// A record that is not a recorder kind talks to itself. A recorder record with channel 0 has no
// talk target. A recorder channel is looked up by its address text in the registry.
LiveDevice *talkTargetOf(LiveDevice *record)
{
    if (!record)
        return nullptr;
    if (!isRecorderKind(record->kind))
        return record;
    if (record->channel == 0)
        return nullptr;
    DeviceManager *registry = liveFeatureRegistry();
    return registry ? registry->findDevice(QString::fromLatin1(record->address)) : nullptr;
}

// Copies the target's address and login handle into the send hook, so the hooks do not depend on
// the record staying alive. A null target gives an empty identifier and handle 0.
TalkHooks makeTalkHooks(const LiveDevice *target, int loginType)
{
    TalkHooks hooks;
    const QByteArray id = target ? QByteArray(target->address) : QByteArray();
    const int handle = target ? target->loginHandle : 0;
    const bool byId = loginType == 1;
    hooks.initAac = [](int rate, int size, int channels) {
        return liveFeatureApi().initAac ? liveFeatureApi().initAac(rate, size, channels) : -1;
    };
    hooks.releaseAac = [] {
        if (liveFeatureApi().releaseAac)
            liveFeatureApi().releaseAac();
    };
    // Fails with -1 when the encoder is missing or when its worst-case output for this frame size
    // would not fit in capacity.
    hooks.encodeAac = [](unsigned char *out, int capacity, const unsigned char *pcm, int frameBytes) {
        // The encoder's worst case for one frame must fit the caller's buffer.
        if (!liveFeatureApi().encodeAac || OM_AAC_OUTPUT_BOUND(frameBytes, 2) > capacity)
            return -1;
        return liveFeatureApi().encodeAac(out, pcm, frameBytes);
    };
    // Needs capacity of at least half the PCM bytes; for example, a frameBytes of 640 needs a
    // capacity of 320. Any non-negative encoder result is reported as 0.
    hooks.encodeOther = [](unsigned char *out, int capacity, const unsigned char *pcm, int frameBytes) {
        if (!liveFeatureApi().encodeOther || frameBytes / 2 > capacity)
            return -1;
        const int r = liveFeatureApi().encodeOther(out, pcm, frameBytes);
        return r < 0 ? r : 0;
    };
    // Looks up the table on each frame, so a table installed later takes effect. A missing sender
    // drops the frame, and the send's result is ignored.
    hooks.send = [id, handle, byId](const TalkFrame &frame) {
        const LiveFeatureApi &api = liveFeatureApi();
        if (byId) {
            if (api.sendTalkById)
                api.sendTalkById(id.constData(), frame.data.constData(), frame.length, frame.timestampMs,
                                 frame.sequence16, frame.sequence32);
        } else if (api.sendTalk) {
            api.sendTalk(handle, frame.data.constData(), frame.length, frame.timestampMs, frame.sequence16,
                         frame.sequence32);
        }
    };
    return hooks;
}
