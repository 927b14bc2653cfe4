/*
 * Runs the preview side of a view. startVideo joins or opens the device stream of a capability
 * record. PreviewData_CB turns the stream's header into an opened player port and its frames into
 * player input, and PreviewDecode_CB hands each decoded picture to every view in the record's
 * list. stopVideo and the destructor take the view out of that list, and only the view that
 * empties it tears down stream and port. Mouse handlers pack positions for the editors while
 * forwards() holds, and double clicks and hovering reach the parent as posted events.
 */
#include "remotecfg/NDX_VideoView_RmCfg.h"

#include "common/KorvaneEvent.h"
#include "common/LogCategories.h"
#include "device/LibraryApi.h"
#include "device/LibraryPayloads.h"
#include "device/PlayerPortMode.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Passed to openStream as its last argument for both the video and the audio part of a header.
constexpr int kPlayerBuffering = 40;
constexpr int kVideoHeaderSize = 536;
constexpr int kAudioHeaderSize = 276;

// Only streams 0 and 1 have a slot in previewStreams. Any other number, or a null record, yields
// null, which makes startVideo and stopVideo return -1 and hasStream false.
PreviewStream *recordOf(DevCapability *dev, int stream)
{
    if (!dev || stream < 0 || stream > 1)
        return nullptr;
    return &dev->previewStreams[stream];
}

// Stops a stream and its port: the decoding first loses its receiver, then
// the device stream ends (no data after it returns), then the port stops and
// goes back to the player, so its number is never fed again by this stream.
void stopStream(int playHandle, int port)
{
    // Each step is skipped when its library function is absent or its handle or port is not
    // positive, so the refusal path in startVideo can pass 0 as play handle and only give back the
    // port.
    if (port > 0 && ombrelApi().setDecodeCallback)
        ombrelApi().setDecodeCallback(port, nullptr, nullptr);
    if (playHandle > 0 && zentrikApi().stopRealPlay)
        zentrikApi().stopRealPlay(playHandle);
    if (port > 0) {
        if (ombrelApi().stop)
            ombrelApi().stop(port);
        if (ombrelApi().freePort)
            ombrelApi().freePort(port);
    }
}

} // namespace

NDX_VideoView_RmCfg::NDX_VideoView_RmCfg(QWidget *parent)
    : OpenglRender(parent)
    , m_parent(parent)
{
    // The area and line editors follow the pointer between presses.
    setMouseTracking(true);
    qCDebug(lcRemoteCfg, "vrk xxxx NDX_VideoView_RmCfg");
}

NDX_VideoView_RmCfg::~NDX_VideoView_RmCfg()
{
    // Leave the lists before the memory goes: no callback reaches a freed view.
    if (m_dev)
        stopVideo(m_dev, m_stream);
}

int NDX_VideoView_RmCfg::startVideo(DevCapability *dev, int stream)
{
    PreviewStream *rec = recordOf(dev, stream);
    if (!rec)
        return -1;
    // Switching to another record or stream leaves the old one first. A second start on the same
    // stream only repeats the membership check below, so the view is never listed twice.
    if (m_dev && (m_dev != dev || m_stream != stream))
        stopVideo(m_dev, m_stream); // one stream a view
    m_playing = true;
    m_dev = dev;
    m_stream = stream;
    setState(false);

    {
        std::lock_guard<std::mutex> locker(rec->lock);
        if (!rec->lstStreamWnd.contains(this))
            rec->lstStreamWnd.append(this);
        if (rec->playHandle > 0)
            return 0; // joined a running stream
        // The port is the record's before the stream is asked for, so the
        // header that may come before ZK_RealPlayEx returns finds it.
        if (rec->port <= 0) {
            // A missing getPort or a non-positive answer leaves port 0. The header callback then
            // answers -3 and no picture comes.
            const int port = ombrelApi().getPort ? ombrelApi().getPort() : 0;
            rec->port = port > 0 ? port : 0;
        }
    }

    // Kind 0, and kind 1 with a channel, get the scheme prefix, and %.* bounds the copy even when
    // the address fills its whole field without a terminator. Other kinds copy the raw field, cut
    // to 255 bytes and terminated by the zeroed buffer.
    char address[256] = {};
    const bool channel = dev->kind == 1 && dev->channelNumber > 0;
    if (dev->kind == 0 || channel)
        std::snprintf(
                address, sizeof address, "ndx://%.*s", int(sizeof dev->address), dev->address);
    else
        std::memcpy(address, dev->address, qMin(sizeof address - 1, sizeof dev->address));
    // These buffers are one byte longer than the record's fields and zeroed, so the copies end in
    // a terminator even when a name or password fills its field.
    char user[sizeof dev->userName + 1] = {};
    char password[sizeof dev->password + 1] = {};
    std::memcpy(user, dev->userName, sizeof dev->userName);
    std::memcpy(password, dev->password, sizeof dev->password);

    ZK_StreamParam param{};
    param.mediaPort = channel ? 554 : dev->streamPort;
    param.mode = 1;
    // For a channel, the low bits carry channelNumber - 1 and the bits above carry stream | 0x200.
    // For example, channel 3 with stream 1 gives 2 | (0x201 << 8) = 0x20102.
    param.streamWord = channel ? ((dev->channelNumber - 1) | ((stream | 0x200) << 8)) : stream;
    // The record comes back to PreviewData_CB as info->user, which is how the callback finds port
    // and views.
    param.user = rec;
    const int handle = zentrikApi().realPlayEx ? zentrikApi().realPlayEx(
                               dev->loginHandle, address, user, password, &PreviewData_CB, &param)
                                               : 0;
    // The stack copy of the password is wiped as soon as the library has it.
    std::memset(password, 0, sizeof password);

    int freePort = 0;
    {
        std::lock_guard<std::mutex> locker(rec->lock);
        if (handle > 0) {
            rec->playHandle = handle;
        } else {
            // Refused: the port goes back; the next start tries again.
            rec->playHandle = 0;
            freePort = rec->port;
            rec->port = 0;
        }
    }
    // The port is given back outside the lock because stopStream's setDecodeCallback may wait for
    // a decode callback that takes the same lock. A refused stream still returns 0 with the view
    // listed.
    if (handle <= 0) {
        qCDebug(lcRemoteCfg, "vrk preview stream %d refused (%d)", stream, handle);
        stopStream(0, freePort);
    }
    return 0;
}

int NDX_VideoView_RmCfg::stopVideo(DevCapability *dev, int stream)
{
    setState(true);
    PreviewStream *rec = recordOf(dev, stream);
    if (!rec)
        return -1;
    int playHandle = 0;
    int port = 0;
    {
        std::lock_guard<std::mutex> locker(rec->lock);
        rec->lstStreamWnd.removeOne(this);
        // Only the view that leaves the list empty takes handle and port. Zeroing them under the
        // lock means a later callback finds port 0 and returns -3, and the next start opens a
        // fresh stream.
        if (rec->lstStreamWnd.isEmpty()) {
            playHandle = rec->playHandle;
            port = rec->port;
            rec->playHandle = 0;
            rec->port = 0;
        }
    }
    // Teardown runs outside the lock for the same reason as in startVideo.
    if (playHandle > 0 || port > 0) {
        qCDebug(lcRemoteCfg, "vrk stopVideo stop stop stop");
        stopStream(playHandle, port);
    }
    // A stop for a stream the view is not attached to still removes it from that list, but the
    // current attachment stays. m_playing is cleared in either case.
    if (m_dev == dev && m_stream == stream) {
        m_dev = nullptr;
        m_stream = -1;
    }
    m_playing = false;
    return 0;
}

bool NDX_VideoView_RmCfg::hasStream() const
{
    PreviewStream *rec = recordOf(m_dev, m_stream);
    if (!rec)
        return false;
    std::lock_guard<std::mutex> locker(rec->lock);
    // After a refused start the view is listed but the handle is 0, so this is false.
    return rec->playHandle > 0
           && rec->lstStreamWnd.contains(const_cast<NDX_VideoView_RmCfg *>(this));
}

// Returns -1 without a record, -3 when no view listens or no port is held, and -4 for a short
// header. Data types other than header, video and audio are ignored with 0.
int NDX_VideoView_RmCfg::PreviewData_CB(
        int, int dataType, const char *data, int length, ZK_FrameInfo *info)
{
    PreviewStream *rec = info ? static_cast<PreviewStream *>(info->user) : nullptr;
    if (!rec)
        return -1;
    if (dataType == ZK_DATA_HEADER) {
        int port = 0;
        {
            std::lock_guard<std::mutex> locker(rec->lock);
            if (rec->lstStreamWnd.isEmpty() || rec->port <= 0)
                return -3;
            port = rec->port;
        }
        // Outside the lock: setting the decode callback waits for a decode
        // callback in progress, which takes the lock. A stop meanwhile ends
        // the device stream before the port, so the port is still ours.
        if (!data || length < int(sizeof(ZK_MediaHeader)))
            return -4;
        // The header is copied out rather than cast, so the library's buffer need not be aligned
        // for the struct.
        ZK_MediaHeader header;
        std::memcpy(&header, data, sizeof header);
        if (header.hasVideo && ombrelApi().openStream)
            ombrelApi().openStream(
                    port, &header.video, kVideoHeaderSize, OM_STREAM_VIDEO, kPlayerBuffering);
        if (header.hasAudio && ombrelApi().openStream)
            ombrelApi().openStream(
                    port, &header.audio, kAudioHeaderSize, OM_STREAM_AUDIO, kPlayerBuffering);
        if (ombrelApi().setDecodeCallback)
            ombrelApi().setDecodeCallback(port, &PreviewDecode_CB, rec);
        setPlayerPortMode(port);
        if (ombrelApi().play)
            ombrelApi().play(port, 0);
        return 0;
    }
    if (dataType != ZK_DATA_VIDEO && dataType != ZK_DATA_AUDIO)
        return 0;
    // Input never blocks, so the frames go in under the lock.
    std::lock_guard<std::mutex> locker(rec->lock);
    if (rec->lstStreamWnd.isEmpty() || rec->port <= 0)
        return -3;
    const unsigned int timestamp = playerTimestamp(info->timestamp);
    if (dataType == ZK_DATA_VIDEO && ombrelApi().inputVideoData)
        ombrelApi().inputVideoData(rec->port, data, length, info->frameType, timestamp);
    else if (dataType == ZK_DATA_AUDIO && ombrelApi().inputAudioData)
        ombrelApi().inputAudioData(rec->port, data, length, timestamp);
    return 0;
}

int NDX_VideoView_RmCfg::PreviewDecode_CB(
        int, const char *data, int length, const OM_FrameInfo *info, void *user)
{
    if (!info || info->type != OM_FRAME_VIDEO)
        return 0; // the preview plays no sound
    PreviewStream *rec = static_cast<PreviewStream *>(user);
    if (!rec)
        return -1;
    // A view's destructor leaves through stopVideo, which waits on this lock, so no view is freed
    // while this loop draws into it.
    std::lock_guard<std::mutex> locker(rec->lock);
    for (PreviewSink *view : qAsConst(rec->lstStreamWnd))
        view->showPreviewPicture(data, length, info->width, info->height);
    return 0;
}

void NDX_VideoView_RmCfg::showPreviewPicture(const char *data, int length, int width, int height)
{
    inputFrame(data, length, width, height);
}

qint32 NDX_VideoView_RmCfg::packPosition(const QPointF &local)
{
    // Each axis is rounded half up and keeps its low 16 bits. For example, (10.4, 20.6) gives x 10
    // and y 21, packed as 10 | 21 << 16 = 1376266. A coordinate of -1 wraps to 0xFFFF.
    const int x = int(std::floor(local.x() + 0.5));
    const int y = int(std::floor(local.y() + 0.5));
    return qint32(quint32(quint16(x)) | (quint32(quint16(y)) << 16));
}

bool NDX_VideoView_RmCfg::forwards() const
{
    return m_playing && hasStream() && !m_fullScreen;
}

void NDX_VideoView_RmCfg::mousePressEvent(QMouseEvent *event)
{
    // The base press handler runs whatever forwards() says. The area editor gets a left-down for
    // any button, while the grid tells left from right.
    OpenglRender::mousePressEvent(event);
    if (!forwards())
        return;
    const qint32 position = packPosition(event->localPos());
    onRegionMouse(MSG_LEFT_DOWN, 0, position);
    if (event->button() == Qt::LeftButton)
        onGridMouse(MSG_LEFT_DOWN, 0, position);
    else if (event->button() == Qt::RightButton)
        onGridMouse(MSG_RIGHT_DOWN, 0, position);
}

void NDX_VideoView_RmCfg::mouseMoveEvent(QMouseEvent *event)
{
    // Move and release are marked ignored and skip the base handlers, so they also propagate to
    // the parent widget.
    event->ignore();
    if (!forwards())
        return;
    const qint32 position = packPosition(event->localPos());
    onRegionMouse(MSG_MOUSE_MOVE, 0, position);
    onGridMouse(MSG_MOUSE_MOVE, 0, position);
    trackMouse(event);
}

void NDX_VideoView_RmCfg::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
    if (!forwards())
        return;
    const qint32 position = packPosition(event->localPos());
    // As with presses, the area editor gets a left-up for any button.
    onRegionMouse(MSG_LEFT_UP, 0, position);
    if (event->button() == Qt::LeftButton)
        onGridMouse(MSG_LEFT_UP, 0, position);
    else if (event->button() == Qt::RightButton)
        onGridMouse(MSG_RIGHT_UP, 0, position);
}

void NDX_VideoView_RmCfg::mouseDoubleClickEvent(QMouseEvent *event)
{
    OpenglRender::mouseDoubleClickEvent(event);
    // A double click on an editing preview only clears the drawing.
    if (areaEditor().isEnabled() || directionLine().isEnabled() || motionGrid().isVisible())
        return;
    // setWindowFlags hides the widget in Qt, so each branch shows it again afterwards. While full
    // screen, forwards() passes no mouse input to the editors.
    if (m_fullScreen) {
        m_fullScreen = false;
        setWindowFlags(Qt::SubWindow);
        showNormal();
        post(EVENT_PREVIEW_RESTORED, 0);
    } else {
        m_fullScreen = true;
        setWindowFlags(Qt::Dialog);
        showFullScreen();
        setRegionEditing(0);
    }
}

void NDX_VideoView_RmCfg::enterEvent(QEvent *event)
{
    OpenglRender::enterEvent(event);
    post(EVENT_PREVIEW_HOVER, 1);
}

void NDX_VideoView_RmCfg::leaveEvent(QEvent *event)
{
    OpenglRender::leaveEvent(event);
    post(EVENT_PREVIEW_HOVER, 0);
}

void NDX_VideoView_RmCfg::post(int type, int number)
{
    // QPointer skips a parent already destroyed. The event is queued for the parent's loop, and Qt
    // takes ownership of it.
    if (m_parent)
        QCoreApplication::postEvent(m_parent, new KorvaneEvent(type, number));
}
