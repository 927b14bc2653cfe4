/*
 * Saves which device and stream each grid cell plays into the device rows and the in-memory
 * records, and rebuilds the grid from them. install hooks the grid's clear and save handlers to a
 * copy of the keeper. A save takes a snapshot of the bound cells, clears every device and recorder
 * record, then writes a status and play status per cell: single devices are encoded by cell and
 * stream, and recorders by a channel list that grows per recorder. restore walks the registry,
 * sets the layout once and binds cells, reading a recorder's whole text from its row when the
 * memory copy may have been cut. registry() and store() fall back to the shared defaults when none
 * were given.
 */
#include "liveview/PlayStatusKeeper.h"

#include "common/ChannelName.h"
#include "common/Globals.h"
#include "common/LogCategories.h"
#include "common/LogWriter.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "liveview/FeatureRegistry.h"
#include "liveview/GridLayout.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/PlayStatusStore.h"
#include "liveview/PlayStatusText.h"
#include "liveview/VideoForm.h"
#include "store/SQLiteWait.h"

#include <QDebug>
#include <QMap>

#include <cstring>

namespace {

// The fixed size of a record's play status field, terminating zero included; texts copied into
// memory are at most one byte shorter than this.
constexpr int kPlayStatusBytes = int(sizeof(LiveDevice::playStatus));

// A function-local static holds the single check shared by every keeper. An empty std::function
// counts as never suspended, because clear tests it before calling it.
std::function<bool()> &suspendedCheck()
{
    static std::function<bool()> check; // set once at start-up
    return check;
}

// A recorder's channel records (channel non-zero) carry no play status of their own: the recorder
// record holds their entries, so clear and restore skip them.
bool isChannelRecord(const LiveDevice *d)
{
    return isRecorderKind(d->kind) && d->channel != 0;
}

// A recorder's list is cut to whole entries with its count rewritten; any other text is cut to the
// field size minus one. The field is zeroed first, so the copy always ends in a zero byte and no
// tail of an older, longer text remains.
void setMemoryText(LiveDevice *d, const QByteArray &text)
{
    const QByteArray fitted = isRecorderKind(d->kind)
                                      ? PlayStatusText::fitRecorderText(text, kPlayStatusBytes)
                                      : text.left(kPlayStatusBytes - 1);
    std::memset(d->playStatus, 0, sizeof d->playStatus);
    std::memcpy(d->playStatus, fitted.constData(), size_t(fitted.size()));
}

// Binds a restored cell. A cell that shows something else is stopped
// first, so no stream is left feeding it; one that shows this very channel
// and stream is left alone.
void bindRestored(VideoForm *cell, LiveDevice *device, int stream)
{
    if (!cell || !device)
        return;
    if (cell->isBound()) {
        LiveDevice *shown = nullptr;
        int shownStream = 0;
        cell->getDevice(&shown);
        cell->getStream(&shownStream);
        if (shown == device && shownStream == stream)
            return;
        cell->stopPlay();
    }
    cell->bindDevice(device, stream);
}

} // namespace

// Either pointer may be null; registry() and store() resolve it to the default at each call.
PlayStatusKeeper::PlayStatusKeeper(DeviceManager *registry, PlayStatusStore *store)
    : m_registry(registry)
    , m_store(store)
{}

DeviceManager *PlayStatusKeeper::registry() const
{
    return m_registry ? m_registry : liveFeatureRegistry();
}

PlayStatusStore *PlayStatusKeeper::store() const
{
    return m_store ? m_store : defaultPlayStatusStore();
}

void PlayStatusKeeper::install(MainviewVideoWidget *grid)
{
    if (!grid)
        return;
    // The handlers capture a copy of this keeper, so they do not depend on this object's lifetime;
    // the copy points at the same registry and store.
    PlayStatusKeeper keeper = *this;
    // The clear handler ignores its int argument. The save handler snapshots the grid at the
    // moment it runs and uses whatever log-in type g_loginType holds then.
    grid->setPlayStatusHandlers(
            [keeper](int) mutable { keeper.clear(); },
            [keeper, grid]() mutable { keeper.save(snapshot(grid), g_loginType); });
}

PlayStatusSnapshot PlayStatusKeeper::snapshot(MainviewVideoWidget *grid)
{
    PlayStatusSnapshot snap;
    if (!grid)
        return snap;
    // A saved cell count above 0 wins over the current one, e.g. saved 16 while the grid shows 4
    // stores 16.
    snap.screenNum = grid->savedCellCount() > 0 ? grid->savedCellCount() : grid->cellCount();
    MainView *page = grid->page();
    snap.hasPage = page != nullptr;
    // Without a page, fullScreen stays false and hasPage tells saveFullScreen to leave the stored
    // flag alone.
    snap.fullScreen = page && page->isVideoFullScreen();
    // Cells are visited in index order, so snap.cells is sorted by index; unbound cells and cells
    // whose device reads null are left out.
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i) {
        VideoForm *cell = grid->cell(i);
        LiveDevice *device = nullptr;
        int stream = 0;
        if (!cell || !cell->isBound())
            continue;
        cell->getDevice(&device);
        cell->getStream(&stream);
        if (device)
            snap.cells.append({i, device, stream});
    }
    return snap;
}

void PlayStatusKeeper::writeRow(LiveDevice *target, int status, const QByteArray &playStatus)
{
    // Only the status and play status of the logged-in user's row are written. A non-zero result
    // is logged and the save goes on with the next cell.
    const int result = store()->writeDevice(g_loginUser, *target, status, playStatus);
    if (result != 0)
        writeLog(0, "cms_db_modifyDevice return error code=%d,", result);
}

void PlayStatusKeeper::setSuspendedCheck(std::function<bool()> check)
{
    suspendedCheck() = std::move(check);
}

void PlayStatusKeeper::clear()
{
    // One wait for a locked store for all the rows, not one per row (the
    // save at exit runs on the GUI thread).
    const SQLiteWait wait;
    DeviceManager *reg = registry();
    if (!reg)
        return;
    QMap<QString, LiveDevice *> devices;
    reg->getDevices(&devices);
    for (LiveDevice *d : devices) {
        // Checked before each device, so a suspension stops the clear partway; the devices already
        // reset stay reset in memory and in their rows.
        if (suspendedCheck() && suspendedCheck()())
            return;
        if (!d || isChannelRecord(d))
            continue;
        // Memory is reset together with the row, so a later restore in this session sees the
        // cleared state too.
        d->status = 0;
        std::memset(d->playStatus, 0, sizeof d->playStatus);
        writeRow(d, 0, QByteArray());
    }
}

void PlayStatusKeeper::save(const PlayStatusSnapshot &snap, LoginType loginType)
{
    const SQLiteWait wait; // as in clear()
    const bool platform = loginType == LoginType::Platform;
    if (platform)
        qCDebug(lcLive) << "SaveRecentlyPlayStatus_Cloud start...";
    // Clearing first means a device the grid no longer plays loses its stored cell, and only what
    // is saved below survives.
    clear();
    DeviceManager *reg = registry();
    const int screenNum = snap.screenNum;
    // Recorders' channel lists as they grow; the rows take the whole text.
    QMap<LiveDevice *, QByteArray> texts;
    for (const PlayStatusCell &c : snap.cells) {
        // Under platform log-in, cells at or past the screen number are not saved. Because
        // snap.cells is in index order, the first such cell ends the loop, e.g. screen number 4
        // saves cells 0 to 3 only.
        if (platform && c.index >= screenNum)
            break;
        LiveDevice *dev = c.device;
        LiveDevice *target = nullptr;
        int rowStatus = 0;
        QByteArray text;
        if (!isRecorderKind(dev->kind)) {
            target = dev;
            // A single device's play status is the screen number as text, e.g. "9"; restore reads
            // it back with leadingNumber.
            text = QByteArray::number(screenNum);
            setMemoryText(target, text);
            // A cloud camera under local log-in keeps its current status rather than a cell code.
            // Others get e.g. cell 5 on the sub stream as 0x30000 + 5.
            rowStatus = target->status;
            // Every single device the grid plays keeps its cell and stream
            // (cameras, video servers, decoders); a cloud camera only under
            // platform log-in, the only one that can play it again.
            if (dev->kind != DeviceKind::SingleById || platform)
                rowStatus = PlayStatusText::singleDeviceStatus(c.index, c.stream);
        } else {
            if (!reg)
                continue;
            // Under platform log-in the recorder is found by the name channelDeviceName makes of
            // the channel's address, otherwise by the address itself. A channel whose recorder is
            // not found is not saved.
            const QString key = platform ? channelDeviceName(dev->address)
                                         : QString::fromLatin1(dev->address);
            target = reg->findDevice(key);
            if (!target)
                continue;
            // The recorder's status is the screen number, set again for each of its channels.
            target->status = screenNum;
            // The list is taken from texts, not from the record, since the record's copy may have
            // been cut to fit. E.g. channel 3 in cell 0 on the sub stream, then channel 5 in cell
            // 4 on the main stream, gives "02:3,0,1-5,4,0-".
            text = texts.value(target);
            PlayStatusText::appendRecorderEntry(&text, dev->channel, c.index, c.stream);
            texts.insert(target, text);
            setMemoryText(target, text);
            rowStatus = target->status;
        }
        // A recorder's row is rewritten once per channel, each time with the whole list so far, so
        // its last write holds every entry.
        writeRow(target, rowStatus, text);
        if (platform) {
            // Memory and database agree afterwards.
            target->status = rowStatus;
            setMemoryText(target, text);
        }
    }

    saveFullScreen(snap, platform);
    if (platform)
        qCDebug(lcLive) << "SaveRecentlyPlayStatus_Cloud end...";
}

void PlayStatusKeeper::saveFullScreen(const PlayStatusSnapshot &snap, bool platform)
{
    int stored = 0;
    // A failed load, or a snapshot taken without a page, leaves screen_num as it is.
    if (store()->loadScreenNum(&stored) != 0 || !snap.hasPage)
        return;
    const int full = snap.fullScreen ? 1 : 0;
    // Writes only on a change, e.g. stored 0 with the grid in full screen writes 1.
    if (full == stored)
        return;
    const int result = store()->storeScreenNum(full);
    qCDebug(lcLive) << (platform ? "SaveRecentlyPlayStatus_Cloud sScreenNum changed"
                                 : "SaveRecentlyPlayStatus sScreenNum changed");
    if (result != 0)
        writeLog(0, "cms_db_saveSysConfig return error code=%d,", result);
}

QByteArray PlayStatusKeeper::recorderText(const LiveDevice *recorder) const
{
    // Reads the field up to its first zero byte.
    const QByteArray memory(recorder->playStatus);
    // A text that filled the record may have been cut; the row has it whole.
    if (memory.size() < kPlayStatusBytes - 10)
        return memory;
    // The row wins only when it is longer, so an empty or missing row falls back to the memory
    // text.
    const QByteArray row = store()->readPlayStatus(g_loginUser, *recorder);
    return row.size() > memory.size() ? row : memory;
}

int PlayStatusKeeper::restoreRecorderChannels(MainviewVideoWidget *grid,
                                              LiveDevice *recorder,
                                              int force)
{
    if (!grid || !recorder)
        return 0;
    DeviceManager *reg = registry();
    // Returns walkRecorderText's result: -2 when there is no colon or an entry lacks a comma,
    // otherwise 0. Cells bound before a malformed entry stay bound.
    return PlayStatusText::walkRecorderText(
            recorderText(recorder), [&](int channel, int index, int stream) {
                LiveDevice *record = nullptr;
                // Each entry's channel is looked up under the recorder's serial number; an entry
                // whose channel record is missing binds nothing.
                if (!reg || reg->findChannel(recorder->serialNumber, channel, &record) != 0
                    || !record)
                    return;
                VideoForm *cell = grid->cell(index);
                // force 1 binds hidden cells too; otherwise only cells that are not hidden are
                // bound.
                if (cell && (force == 1 || !cell->isHidden()))
                    bindRestored(cell, record, stream);
            });
}

void PlayStatusKeeper::restore(MainviewVideoWidget *grid, int force)
{
    DeviceManager *reg = registry();
    if (!grid || !reg)
        return;
    QMap<QString, LiveDevice *> devices;
    reg->getDevices(&devices);
    // The layout is set at most once, from the first device in registry order whose screen number
    // is a layout of the grid.
    bool layoutSet = false;
    auto setLayout = [&](int screenNum) {
        // A number that is no layout of the grid leaves the layout as it is.
        if (layoutSet || !GridLayout::isLayout(screenNum))
            return;
        grid->setScreenNum(screenNum);
        grid->relayoutCellOverlays();
        layoutSet = true;
    };
    for (LiveDevice *d : devices) {
        if (!d || isChannelRecord(d))
            continue;
        if (isRecorderKind(d->kind)) {
            // A recorder with status 0 sets no layout but still has its channels restored.
            if (d->status > 0)
                setLayout(d->status);
            restoreRecorderChannels(grid, d, force);
            continue;
        }
        int index = 0;
        int stream = 0;
        // A status that is no cell code, such as 0 after a clear, skips the device.
        if (!PlayStatusText::decodeSingleDeviceStatus(d->status, &index, &stream))
            continue;
        setLayout(PlayStatusText::leadingNumber(QByteArray(d->playStatus)));
        VideoForm *cell = grid->cell(index);
        if (cell && (force == 1 || !cell->isHidden()))
            bindRestored(cell, d, stream);
    }
}

// Entry points with the default registry and store; each saves a fresh snapshot of the grid.
void SaveRecentlyPlayStatus(MainviewVideoWidget *grid)
{
    PlayStatusKeeper().save(PlayStatusKeeper::snapshot(grid), LoginType::Local);
}

void SaveRecentlyPlayStatus_Cloud(MainviewVideoWidget *grid)
{
    PlayStatusKeeper().save(PlayStatusKeeper::snapshot(grid), LoginType::Platform);
}
