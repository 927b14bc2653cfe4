/*
 * Implements PlayerDevice, the record of one device or one recorder channel in the playback
 * windows. A channel is told apart from a device by its parent link, which addChannel sets. Day
 * record lists, month maps and the current record are guarded by listMutex, while cellIndex is
 * read only in the GUI thread. Log-in, streams, replays and record queries go through the
 * ZentrikImpl singleton, restarts through Global's ReplayRestarts, and sound through the global
 * AudioPlayer. Records must come from create, because the methods rely on shared_from_this and
 * weak_from_this.
 */
#include "playback/PlayerDevice.h"
#include "common/ChannelName.h"
#include "common/DeviceKind.h"

#include "common/Globals.h"
#include "common/LogWriter.h"
#include "media/AudioPlayer.h"
#include "playback/Global.h"
#include "playback/RecordQuery.h"
#include "playback/ReplayRender.h"
#include "playback/ReplayRestarts.h"
#include "playback/ZentrikImpl.h"
#include "store/StoreSettings.h"

namespace {
// Time left in ms below which a single-kind record counts as near its end, used by isRecordNearEnd
// and updatePosition.
constexpr int64_t kNearEndMs = 3000;
// For a channel, the same test measured against the end of the day's last record.
constexpr int64_t kChannelNearEndMs = 74000;
} // namespace

PlayerDevicePtr PlayerDevice::create()
{
    return create(StoreSettings::defaultDevicePassword().toStdString());
}

PlayerDevicePtr PlayerDevice::create(const std::string &platformPassword)
{
    PlayerDevicePtr record(new PlayerDevice());
    record->platformPassword = platformPassword;
    return record;
}

PlayerDevice::PlayerDevice() = default;

PlayerDevice::~PlayerDevice()
{
    // The render goes first. The pump is then told to exit, and the serial is bumped under the
    // same lock so that a waiter on pumpWake sees a change and reads pumpExit before wait() is
    // called.
    render = nullptr;
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        pumpExit = true;
        ++pumpWakeSerial;
    }
    pumpWake.notify_all();
    wait();
    // query is made only by searchRecords, so it may be null here, which delete accepts.
    delete query;
}

QString PlayerDevice::getDisplayName() const
{
    if (!parent.expired()) {
        if (!channelName.isEmpty())
            return channelName;
        // Channels count from 0 internally but are shown from 1: channel 0 with no name shows as
        // CH_01.
        return QString::asprintf("CH_%02d", channel + 1);
    }
    if (!name.empty())
        return QString::fromStdString(name);
    return QString::fromUtf8(connInfo.address);
}

std::string PlayerDevice::getRecordDirName() const
{
    // A channel's folder is its device address keyed with the 1-based channel number, as
    // makeChannelId does for ids.
    if (isChannel())
        return channelKey(std::string(connInfo.address), channel + 1);
    return connInfo.address;
}

std::string PlayerDevice::makeChannelId(const std::string &id, int index)
{
    return channelKey(id, index + 1);
}

void PlayerDevice::copyConnectionFrom(const PlayerDevice &other)
{
    // Only the connection details, credentials, name and group are copied; records, handles and
    // playback state stay the target's own.
    connInfo = other.connInfo;
    kind = other.kind;
    platformUser = other.platformUser;
    platformPassword = other.platformPassword;
    name = other.name;
    group = other.group;
}

bool PlayerDevice::isLoggedIn() const
{
    // Under a platform log-in every record counts as logged in, whatever its own handle.
    return g_loginType == LoginType::Platform || loginHandle != 0;
}

bool PlayerDevice::hasChannels() const
{
    // Both tests turn on parent: a recorder kind with no parent is a device with channels, and one
    // with a parent is a channel.
    return parent.expired() && isRecorderKind(kind);
}

bool PlayerDevice::isChannel() const
{
    return !parent.expired() && isRecorderKind(kind);
}

PlayerDevicePtr PlayerDevice::findChannel(int index) const
{
    // index is 0-based, and the search compares ids, not positions in the list.
    const std::string id = makeChannelId(devId, index);
    for (const auto &entry : channels) {
        if (entry.second && entry.second->devId == id)
            return entry.second;
    }
    return {};
}

std::vector<std::pair<std::string, PlayerDevicePtr>> PlayerDevice::getChannels() const
{
    return channels;
}

void PlayerDevice::addChannel(const PlayerDevicePtr &child)
{
    if (!child)
        return;
    // A channel whose id is already present is ignored, so the first record with that id is kept.
    for (const auto &entry : channels) {
        if (entry.first == child->devId)
            return;
    }
    // weak_from_this is empty unless this record is owned by a shared_ptr, as records made by
    // create are.
    child->parent = weak_from_this();
    channels.emplace_back(child->devId, child);
}

int PlayerDevice::login()
{
    // An existing handle is returned without logging in again.
    if (loginHandle != 0)
        return static_cast<int>(loginHandle);
    return ZentrikImpl::instance()->login(shared_from_this());
}

int PlayerDevice::logout()
{
    // A borrowed log-in, or no log-in at all, is left alone and reported as 0.
    if (loginHandle == 0 || loginBorrowed)
        return 0;
    ReplayRestarts *restarts = Global::instance()->replayRestarts();
    // Pending restarts of the device and of each of its channels are cancelled before the handle
    // is given up.
    restarts->cancel(this);
    for (const auto &entry : channels)
        restarts->cancel(entry.second.get());
    return ZentrikImpl::instance()->logout(shared_from_this());
}

int PlayerDevice::startRealStream(int stream)
{
    // The render is marked running before the stream starts. stopRealStream reverses the order and
    // stops the render only after the stream ends.
    if (render)
        render->setStopped(false);
    streamType = stream;
    return ZentrikImpl::instance()->startRealStream(shared_from_this());
}

int PlayerDevice::stopRealStream()
{
    const int ret = ZentrikImpl::instance()->stopRealStream(shared_from_this());
    if (render)
        render->setStopped(true);
    return ret;
}

int PlayerDevice::startReplay(int param, const char *time)
{
    // A start of its own replaces a restart under way.
    Global::instance()->replayRestarts()->cancel(this);
    // A new replay may report its near end again.
    nearEndNoted = false;
    if (render)
        render->setStopped(false);
    const int ret = ZentrikImpl::instance()->startReplay(shared_from_this(), time);
    // The status change is posted whatever the start returned.
    Global::instance()->notifyRecordStatusChange(shared_from_this());
    return ret;
}

int PlayerDevice::startReplayFrom(int param, const char *time)
{
    replayParam = param;
    startTime = time ? time : "";
    // The position starts again from 0 for the new start time.
    position = 0;
    return startReplay(param, time);
}

bool PlayerDevice::restartReplay(int64_t timeMs, int64_t recordStart)
{
    return Global::instance()->replayRestarts()->request(shared_from_this(), timeMs, recordStart);
}

int PlayerDevice::stopReplay()
{
    // A local replay has its own stop and skips the restarts, the sound and the library call
    // below.
    if (localMode)
        return stopLocalReplay();
    Global::instance()->replayRestarts()->cancel(this);
    if (render) {
        // The pause is cleared first so that a stopped render is not also left paused for the next
        // start.
        render->setPaused(false);
        render->setStopped(true);
    }
    closeSound();
    return ZentrikImpl::instance()->stopReplay(shared_from_this());
}

int PlayerDevice::controlReplay(int code, int value, const char *text)
{
    // For the RecorderByAddress kind, outside local mode, a seek's time becomes the new startTime.
    if (code == REPLAY_SEEK && kind == DeviceKind::RecorderByAddress && !localMode && text)
        startTime = text;
    // Stepping turns the render's timeout off and pauses the shared audio; every other code turns
    // both back on.
    if (code == REPLAY_STEP) {
        if (render)
            render->setTimeoutEnabled(false);
        setGlobalAudioPaused(true);
    } else {
        if (render)
            render->setTimeoutEnabled(true);
        setGlobalAudioPaused(false);
    }
    if (localMode)
        return controlLocalReplay(code, value);
    // While a restart has not started its new replay, the restart takes the
    // seek's time; pause and speed (the device's state) follow once it plays.
    ReplayRestarts *restarts = Global::instance()->replayRestarts();
    // In this case every code returns 0 without reaching the device.
    if (restarts->isBeforeStart(this)) {
        if (code == REPLAY_SEEK && text)
            restarts->seekTo(this, text);
        return 0;
    }
    return ZentrikImpl::instance()->controlReplay(shared_from_this(), code, value, text);
}

bool PlayerDevice::isRecordNearEnd()
{
    std::lock_guard<std::mutex> lock(listMutex);
    const DayRecordList *day = findDayList(currentDate);
    if (!day || day->empty())
        return false;
    const std::vector<ArchiveRecordPtr> &list = day->list();
    // Only the last record of the day can be near its end. With currentIndex -1 and a non-empty
    // list, the test also returns false.
    if (currentIndex + 1 < static_cast<int>(list.size()) && currentIndex + 1 >= 0)
        return false;
    if (!currentRecord)
        return false;
    // Example: a duration of 600,000 with a position of 598,000 leaves 2,000 ms, which is under
    // 3,000, so the result is true.
    if (isSingleKind(kind))
        return currentRecord->duration - static_cast<int64_t>(position.load()) < kNearEndMs;
    if (!isChannel())
        return false;
    const ArchiveRecordPtr &last = list.back();
    const int64_t end = last->start + last->duration;
    // Example: a last record starting at 1,000,000 with a duration of 600,000 ends at 1,600,000.
    // With baseTime 1,000,000 and position 530,000, 70,000 ms are left, which is under 74,000, so
    // the result is true.
    return end - static_cast<int64_t>(baseTime + position.load()) < kChannelNearEndMs;
}

bool PlayerDevice::nextRecord()
{
    std::lock_guard<std::mutex> lock(listMutex);
    const DayRecordList *day = findDayList(currentDate);
    if (!day)
        return false;
    const int next = currentIndex + 1;
    // With no day list, or past the day's last record, the current record stays as it is.
    if (next < 0 || next >= static_cast<int>(day->size()))
        return false;
    currentIndex = next;
    currentRecord = day->list()[size_t(next)];
    position = 0;
    return true;
}

void PlayerDevice::updatePosition(int64_t ms)
{
    // The last frames of a file whose successor opens: the position and the
    // end belong to the next record already.
    if (nextFilePending)
        return;
    if (!localMode && baseTime > 0) {
        // A device or cloud replay's frames carry their own time, of which
        // the player keeps the low 32 bits: the position counts from the
        // record's start (baseTime), like a file's from the file's start.
        const uint32_t base
                = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(baseTime)));
        // The subtraction wraps in 32 bits. With baseTime's low bits at 4,294,960,000 and a frame
        // time of 5,000 after the counter wrapped, ms becomes 12,296.
        ms = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)) - base);
    }
    // Zero or negative times, such as a frame from before the record's start, leave the position
    // unchanged.
    if (ms <= 0)
        return;
    position = static_cast<double>(ms);
    // The end checks below run only for local files of single-kind devices.
    if (!localMode || !isSingleKind(kind))
        return;
    ArchiveRecordPtr record;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        record = currentRecord;
    }
    if (!record)
        return;
    const int64_t remaining = record->duration - ms;
    if (remaining <= 0) {
        // At or past the end, the finished local replay is posted only while playState is 0.
        if (playState == 0) {
            Global::instance()->postLocalSearch(
                    LOCAL_REPLAY_FINISHED, devId.c_str(), 0, nullptr, fileSerial);
            nearEndNoted = true;
        }
    } else if (remaining < kNearEndMs) {
        // exchange logs the near end once per approach; a position more than 3,000 ms from the end
        // resets the flag.
        if (!nearEndNoted.exchange(true))
            writeLog(9,
                     "name=%s, replay about finish, diff=%lld",
                     getDisplayName().toUtf8().constData(),
                     static_cast<long long>(remaining));
    } else {
        nearEndNoted = false;
    }
}

int PlayerDevice::searchLocalRecords()
{
    {
        std::lock_guard<std::mutex> lock(listMutex);
        localMode = true;
        localFiles.clear();
    }
    recordSearchDate.clear();
    return ZentrikImpl::instance()->searchLocalDay(shared_from_this());
}

int PlayerDevice::queryDayRecords()
{
    {
        std::lock_guard<std::mutex> lock(listMutex);
        // The day's list is emptied and remote mode set under the lock before the query is sent.
        dayList(currentDate).clear();
        localMode = false;
    }
    // The day's minute map replaces what an earlier file search was to bring.
    recordSearchDate.clear();
    const int ret = ZentrikImpl::instance()->queryRecordDay(shared_from_this());
    // Chosen while its log-in is still on the way: asked again once it is answered.
    dayQueryWaiting = ret == ZK_ERR_NOT_CONNECTED;
    return ret;
}

int PlayerDevice::searchRecords(
        const char *start, const char *end, const char *mediaType, int streamIndex, int page)
{
    {
        std::lock_guard<std::mutex> lock(listMutex);
        dayList(currentDate).clear();
        localMode = false;
    }
    // Made with the first search: a site's thousands of records never search.
    if (!query)
        query = new RecordQuery();
    // Null arguments become empty strings, and earlier results are dropped before sending.
    query->StartTime = start ? start : "";
    query->EndTime = end ? end : "";
    query->MediaType = mediaType ? mediaType : "";
    query->StreamIndex = streamIndex;
    query->Page = page;
    query->clearResults();
    return query->send(shared_from_this());
}

int PlayerDevice::queryMonthRecords(const char *month)
{
    // The month's days come back in their own map; the day lists (the 1st's
    // included, which the month is named by) stay as they are.
    const std::string key = month ? month : currentDate;
    if (localMode)
        return ZentrikImpl::instance()->searchLocalMonth(shared_from_this(), key.c_str());
    const int ret = ZentrikImpl::instance()->queryRecordMonth(shared_from_this(), key.c_str());
    // Only a not-connected result is kept for a retry; any other result clears a month kept
    // earlier.
    monthQueryWaiting = ret == ZK_ERR_NOT_CONNECTED ? key : std::string();
    return ret;
}

void PlayerDevice::retryQueriesWaitingForLogin()
{
    // The waiting queries are taken and cleared first. The retries call ZentrikImpl directly, so a
    // second not-connected result is not kept again.
    const bool day = dayQueryWaiting;
    const std::string month = monthQueryWaiting;
    dayQueryWaiting = false;
    monthQueryWaiting.clear();
    // A local search chosen since replaces what was waiting.
    if (localMode)
        return;
    if (day)
        ZentrikImpl::instance()->queryRecordDay(shared_from_this());
    if (!month.empty())
        ZentrikImpl::instance()->queryRecordMonth(shared_from_this(), month.c_str());
}

DayRecordList &PlayerDevice::dayList(const std::string &date)
{
    auto it = records.find(date);
    // A missing day is created empty, with the capacity that capacityOfDay gives for that date.
    // Every caller holds listMutex.
    if (it == records.end())
        it = records.emplace(date, DayRecordList(DayRecordList::capacityOfDay(date))).first;
    return it->second;
}

const DayRecordList *PlayerDevice::findDayList(const std::string &date) const
{
    auto it = records.find(date);
    // Unlike dayList, this never creates a day.
    return it == records.end() ? nullptr : &it->second;
}

bool PlayerDevice::addRecord(const ArchiveRecordPtr &record, const char *date)
{
    if (!record)
        return false;
    std::lock_guard<std::mutex> lock(listMutex);
    // Returns true only for Added::Yes. A null date means currentDate, and the day's list is
    // created if it is missing.
    return dayList(date ? date : currentDate).add(record) == DayRecordList::Added::Yes;
}

void PlayerDevice::clearRecords(const char *date)
{
    std::lock_guard<std::mutex> lock(listMutex);
    // Clearing a day that has no list creates an empty one.
    dayList(date ? date : currentDate).clear();
}

std::vector<ArchiveRecordPtr> PlayerDevice::getRecords(const char *date) const
{
    std::lock_guard<std::mutex> lock(listMutex);
    const DayRecordList *day = findDayList(date ? date : currentDate);
    // A copy is returned so that it can be used after the lock is released.
    return day ? day->list() : std::vector<ArchiveRecordPtr>();
}

void PlayerDevice::setMonthRecord(const char *month, const char *days)
{
    // A null month or an empty day map leaves any stored month as it is; otherwise the stored days
    // are replaced.
    if (!month || !days || !*days)
        return;
    std::lock_guard<std::mutex> lock(listMutex);
    monthRecords[month] = days;
}

std::string PlayerDevice::findMonthRecord(const char *month) const
{
    std::lock_guard<std::mutex> lock(listMutex);
    auto it = monthRecords.find(month ? month : "");
    // An unknown month yields an empty string.
    return it == monthRecords.end() ? std::string() : it->second;
}

ArchiveRecordPtr PlayerDevice::getCurrentRecord() const
{
    std::lock_guard<std::mutex> lock(listMutex);
    return currentRecord;
}

int PlayerDevice::getCurrentIndex() const
{
    std::lock_guard<std::mutex> lock(listMutex);
    return currentIndex;
}

void PlayerDevice::setCurrentRecord(int index)
{
    std::lock_guard<std::mutex> lock(listMutex);
    const DayRecordList *day = findDayList(currentDate);
    // An index outside the day's list clears the current record and sets the index to -1.
    if (!day || index < 0 || index >= static_cast<int>(day->size())) {
        currentIndex = -1;
        currentRecord.reset();
        return;
    }
    currentIndex = index;
    currentRecord = day->list()[size_t(index)];
}

void PlayerDevice::setCurrentRecord(const ArchiveRecordPtr &record, int index)
{
    std::lock_guard<std::mutex> lock(listMutex);
    currentRecord = record;
    // A null record always pairs with index -1, whatever index was passed.
    currentIndex = record ? index : -1;
}

void PlayerDevice::openSound(const OM_AudioHeader *header)
{
    // Without a header the previous one is reused; a sample rate of 0 opens nothing.
    if (header)
        audioHeader = *header;
    AudioPlayer *player = globalAudioPlayer();
    if (!player || audioHeader.sampleRate == 0)
        return;
    // Stream headers arrive on library threads: the output is set up in the
    // player's (GUI) thread, for the cell the device is in there (cellIndex
    // belongs to the GUI thread). Queued after any closeSoundLater before it.
    const int rate = audioHeader.sampleRate;
    const int bits = audioHeader.sampleSize;
    const int channelCount = audioHeader.channels;
    // The values are copied and the record is held weakly, so a queued call that runs after the
    // record is destroyed does nothing.
    std::weak_ptr<PlayerDevice> weakSelf = weak_from_this();
    QMetaObject::invokeMethod(
            player,
            [player, weakSelf, rate, bits, channelCount]() {
                PlayerDevicePtr self = weakSelf.lock();
                if (!self)
                    return;
                const int identity = self->cellIndex;
                // Format, identity and then start, in that order, all for the cell read when the
                // call runs.
                player->setFormat(rate, bits, channelCount);
                player->setIdentity(identity);
                player->onStartPlay(identity);
            },
            Qt::QueuedConnection);
}

void PlayerDevice::closeSound()
{
    // Reads cellIndex in the calling thread; closeSoundLater reads it in the player's thread
    // instead.
    if (AudioPlayer *player = globalAudioPlayer())
        player->stopPlay(cellIndex);
}

void PlayerDevice::closeSoundLater()
{
    AudioPlayer *player = globalAudioPlayer();
    if (!player)
        return;
    // cellIndex belongs to the GUI thread: read there.
    std::weak_ptr<PlayerDevice> weakSelf = weak_from_this();
    QMetaObject::invokeMethod(
            player,
            [player, weakSelf]() {
                if (PlayerDevicePtr self = weakSelf.lock())
                    player->stopPlay(self->cellIndex);
            },
            Qt::QueuedConnection);
}

void PlayerDevice::setGlobalAudioPaused(bool paused)
{
    if (AudioPlayer *player = globalAudioPlayer())
        player->setPaused(paused);
}

int PlayerDevice::requestCapture(const char *path)
{
    if (render)
        render->capture(path);
    return 0;
}

void PlayerDevice::release()
{
    auto global = Global::instance();
    // getChannels returns a copy, so the loop is unaffected by the clear below. Each channel
    // leaves the registry of the current mode and loses its parent link.
    for (const auto &entry : getChannels()) {
        if (localMode)
            global->removeLocalDevice(entry.second);
        else
            global->removeRecordDevice(entry.second);
        if (entry.second)
            entry.second->parent.reset();
    }
    channels.clear();
    // The stream and the replay stop before the logout, and the render is dropped last.
    stopRealStream();
    if (localMode)
        stopLocalReplay();
    else
        stopReplay();
    logout();
    render = nullptr;
}
