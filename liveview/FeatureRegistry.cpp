/*
 * Picks the device registry the live view uses and builds the talk capture's hooks.
 * liveFeatureRegistry prefers a registry set by setLiveFeatureRegistry over the client core's, and
 * talkTargetOf looks recorder channels up in it. makeTalkHooks returns lambdas that call the
 * optional audio encoder entries and send frames through the device library.
 */
#include "liveview/FeatureRegistry.h"

#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "media/TalkFramer.h"

#include <QByteArray>

namespace {

DeviceManager *g_registry = nullptr; // GUI thread only

// frame.data points into from.data's buffer, so the result is usable only while from lives.
ZK_TalkFrame talkFrame(const TalkFrame &from)
{
    ZK_TalkFrame frame{};
    frame.length = from.length;
    frame.timeMs = from.timestampMs;
    frame.sequence16 = from.sequence16;
    frame.reserved[0] = 0;
    frame.reserved[1] = 0;
    frame.sequence = from.sequence32;
    frame.data = from.data.constData();
    return frame;
}

} // namespace

DeviceManager *liveFeatureRegistry()
{
    if (g_registry)
        return g_registry;
    return g_clientCore ? g_clientCore->deviceManager() : nullptr;
}

void setLiveFeatureRegistry(DeviceManager *registry)
{
    g_registry = registry;
}

LiveDevice *talkTargetOf(LiveDevice *record)
{
    if (!record)
        return nullptr;
    if (!isRecorderKind(record->kind))
        return record;
    // A recorder record with channel 0 is the recorder itself and has no talk target.
    if (record->channel == 0)
        return nullptr;
    DeviceManager *registry = liveFeatureRegistry();
    return registry ? registry->findDevice(QString::fromLatin1(record->address)) : nullptr;
}

TalkHooks makeTalkHooks(const LiveDevice *target, LoginType loginType)
{
    TalkHooks hooks;
    // The identifier and handle are captured by value, so the hooks do not read the target record
    // after this call.
    const QByteArray id = target ? QByteArray(target->address) : QByteArray();
    const int handle = target ? target->loginHandle : 0;
    const bool byId = loginType == LoginType::Platform;
    hooks.initAac = [](int rate, int size, int channels) {
        return ombrelApi().initAACEncode ? ombrelApi().initAACEncode(rate, size, channels) : -1;
    };
    hooks.releaseAac = [] {
        if (ombrelApi().releaseAACEncode)
            ombrelApi().releaseAACEncode();
    };
    hooks.encodeAac
            = [](unsigned char *out, int capacity, const unsigned char *pcm, int frameBytes) {
                  // The encoder's worst case for one frame must fit the caller's buffer.
                  if (!ombrelApi().encodeAAC || OM_AAC_OUTPUT_BOUND(frameBytes, 2) > capacity)
                      return -1;
                  return ombrelApi().encodeAAC(out, pcm, frameBytes);
              };
    hooks.encodeOther
            = [](unsigned char *out, int capacity, const unsigned char *pcm, int frameBytes) {
                  // Encoded output is half the PCM size; for example, 640 PCM bytes need a
                  // capacity of at least 320.
                  if (!ombrelApi().encodeAudio || frameBytes / 2 > capacity)
                      return -1;
                  const int r = ombrelApi().encodeAudio(out, pcm, frameBytes);
                  // Every non-negative encoder result becomes 0, so only a failure passes its own
                  // code back.
                  return r < 0 ? r : 0;
              };
    hooks.send = [id, handle, byId](const TalkFrame &frame) {
        const ZentrikApi &api = zentrikApi();
        // When the needed library entry is unset, the frame is dropped without an error.
        if (byId) {
            if (api.sendTalkDataById)
                api.sendTalkDataById(id.constData(), talkFrame(frame));
        } else if (api.sendTalkData) {
            api.sendTalkData(handle, talkFrame(frame));
        }
    };
    return hooks;
}
