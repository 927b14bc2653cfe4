// Device answers that become ArchiveRecords: the 1021 file list, the 3001 day
// minute map and the platform's 8251 day minute map.
#include "common/LogWriter.h"
#include "playback/Global.h"
#include "playback/MinuteMap.h"
#include "playback/RecordQuery.h"
#include "playback/ResponseParam.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"

#include <QDateTime>

#include <cstring>

namespace {

// The cloud payload starts with a fixed 36-byte header; the minute map follows it, and the device
// id is read from the header's first bytes.
constexpr int kCloudMapOffset = 36;

// Midnight of a yyyyMMdd day in local time, as milliseconds since the epoch; -1 when the text is
// not a valid date, which every caller treats as failure.
int64_t dayStartMs(const std::string &date)
{
    const QDate day = QDate::fromString(QString::fromStdString(date), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return -1;
    return QDateTime(day, QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// Reads up to two decimal digits starting at at, or -1 on a non-digit; e.g. "143005" gives 14, 30
// and 5 at 0, 2 and 4. Past the end it yields what it read so far (0 when nothing), so the caller
// checks the name's length separately.
int twoDigits(const std::string &text, size_t at)
{
    int value = 0;
    for (size_t i = at; i < at + 2 && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

int ZentrikTask::onRecordSearchReply(int64_t loginHandle, const char *text)
{
    if (m_stopped || !text)
        return -1;
    PlayerDevicePtr device = ZentrikImpl::instance()->getDevice(loginHandle);
    if (!device)
        return -1;
    // Only the answer to the search in flight is read: a device that sends
    // lists nobody asked for fills no time line.
    if (device->recordSearchDate.empty()) {
        writeLog(5, "record list of %s not asked for: ignored", device->devId.c_str());
        return -1;
    }
    // Taking the pending date and clearing it makes a second reply to the same search fall into
    // the check above and be ignored.
    const std::string date = std::move(device->recordSearchDate);
    device->recordSearchDate.clear();
    RecordQuery reply;
    // A nonzero parse result is returned unchanged, and no records are added.
    const int parsed = reply.parseReply(text);
    if (parsed != 0)
        return parsed;
    const QDate day = QDate::fromString(QString::fromStdString(date), QStringLiteral("yyyyMMdd"));
    size_t refused = 0;
    // Each entry starts at the searched day plus the time in the first six characters of its file
    // name (hhmmss); e.g. ".../083015_a" starts at 08:30:15 local time.
    for (const RecordQueryEntry &entry : reply.results) {
        const size_t slash = entry.filePath.rfind('/');
        if (slash == std::string::npos)
            continue;
        const std::string name = entry.filePath.substr(slash + 1);
        const int hours = twoDigits(name, 0);
        const int minutes = twoDigits(name, 2);
        const int seconds = twoDigits(name, 4);
        const QTime time(hours, minutes, seconds);
        // A name that does not start with a time of day cannot be placed on the day.
        if (name.size() < 6 || !time.isValid() || !day.isValid())
            continue;
        auto record = std::make_shared<ArchiveRecord>();
        record->devId = device->devId;
        record->duration = entry.durationMs;
        record->filePath = entry.filePath;
        record->start = QDateTime(day, time, Qt::LocalTime).toMSecsSinceEpoch();
        // A refusal does not stop the loop; only one summary line is logged afterwards.
        if (!device->addRecord(record, date.c_str()))
            ++refused;
    }
    if (refused > 0)
        writeLog(5,
                 "record list of %s: %zu entries already listed or past the day's limit",
                 device->devId.c_str(),
                 refused);
    return 0;
}

int ZentrikTask::onRecordDayMap(int64_t loginHandle, const char *text)
{
    if (m_stopped || !text)
        return -1;
    PlayerDevicePtr device = ZentrikImpl::instance()->getDevice(loginHandle);
    if (!device)
        return -1;
    QDomDocument doc;
    const QDomElement root = responseParamRoot(text, &doc);
    if (root.isNull())
        return -1;
    // The answer's ChannelId is one more than the index passed to makeChannelId below.
    const int channelId = root.attribute(QStringLiteral("ChannelId")).toInt();
    const std::string day = root.attribute(QStringLiteral("Time")).toStdString();
    const QByteArray map = root.attribute(QStringLiteral("Stream")).toLatin1();
    // The day map needs at least one character per minute of the day.
    if (map.size() < kMinutesPerDay)
        return -1; // another form of 3001 (a month answer): the window reads it
    PlayerDevicePtr target;
    // A single device reached by address keeps its own records; otherwise the record device of
    // that recorder channel is looked up.
    if (device->kind == DeviceKind::SingleByAddress)
        target = device;
    else
        target = Global::instance()->findRecordDevice(
                PlayerDevice::makeChannelId(device->devId, channelId - 1));
    if (!target)
        return -1;
    const int64_t start = dayStartMs(day);
    if (start < 0)
        return -1;
    // The day's list is the answer's own: an answer to a day asked for
    // before the operator chose another one fills no list of the new day.
    target->clearRecords(day.c_str());
    // convertMinuteMap turns the map into records counted from start, using the device's
    // searchFilters[1] and id; the callback files each one under the answer's own day.
    convertMinuteMap(map.constData(),
                     start,
                     target->searchFilters[1],
                     target->devId,
                     [&target, &day](const ArchiveRecordPtr &record) {
                         target->addRecord(record, day.c_str());
                     });
    return 0;
}

int ZentrikTask::onCloudRecordDayMap(const char *payload, int length)
{
    if (m_stopped || !payload || length < 0)
        return -1;
    if (length < kCloudMapOffset)
        return -2;
    const int mapBytes = length - kCloudMapOffset;
    const char *map = payload + kCloudMapOffset;
    // strnlen stops at a NUL inside the buffer and never reads beyond its end; the map counts only
    // up to that NUL.
    const size_t mapLength = strnlen(map, static_cast<size_t>(mapBytes));
    if (mapLength < static_cast<size_t>(kMinutesPerDay))
        return -2;
    // The id is the header's first 32 bytes at most, cut at the first NUL.
    const std::string id(payload, strnlen(payload, kCloudMapOffset < 32 ? kCloudMapOffset : 32));
    PlayerDevicePtr device = Global::instance()->findRecordDevice(id);
    if (!device)
        return -1;
    // The day comes from the device's currentDate, since this answer is not read for one.
    const int64_t start = dayStartMs(device->currentDate);
    if (start < 0)
        return -1;
    // The records are cleared before refilling, so a repeated answer does not list the same
    // minutes twice.
    device->clearRecords();
    convertMinuteMap(map,
                     start,
                     device->searchFilters[1],
                     device->devId,
                     [&device](const ArchiveRecordPtr &record) { device->addRecord(record); });
    return 0;
}
