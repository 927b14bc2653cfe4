// Local recordings: <root>/record/<device folder>/<yyyyMMdd>/HHmmss-av|vv-<stream>.mp4
// with the day's minute map "record.idx", under every record strategy's path.
#include "common/LogWriter.h"
#include "device/LoginScope.h"
#include "playback/Global.h"
#include "playback/MinuteMap.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "store/CmsDb.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <memory>
#include <mutex>

namespace {

// Guards g_extraRoots, which setExtraRecordRoots writes and localRecordRoots reads, possibly from
// different threads.
std::mutex g_rootsMutex;
QStringList g_extraRoots; // guarded by g_rootsMutex

// The capacity of the schedule array given to the database. The loop over its results is bounded
// by it too.
constexpr int kMaxStrategies = 256;

// A device folder name comes from a device's address or cloud identifier; it
// must name one folder inside the record folder.
bool safeFolderName(const QString &name)
{
    // Any name containing "..", such as "a..b", is refused as well as "." and an empty name.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        // Path separators, a drive colon and control characters would let the name reach outside
        // one folder.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// The first entry of `folder` whose name equals `name` without regard to case.
QString findEntry(const QDir &folder, const QString &name)
{
    // Entries are scanned in name order, so when names differ only in case the first in that order
    // is taken.
    const QStringList entries = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return {};
}

QStringList recordingFiles(const QString &dayFolder)
{
    // Sorting by name puts the HHmmss-prefixed files in time order.
    return QDir(dayFolder).entryList(QStringList{QStringLiteral("*.mp4")}, QDir::Files, QDir::Name);
}

QString dayFolderOf(const QString &root, const QString &deviceFolder, const QString &date)
{
    // Both the device folder and the day folder are matched without regard to case. If either is
    // missing the result is empty.
    const QString device = findEntry(QDir(root), deviceFolder);
    if (device.isEmpty())
        return {};
    return findEntry(QDir(device), date);
}

int leadingNumber(const QString &text)
{
    // Reads leading decimal digits, so "2.mp4" gives 2 and a name starting with a letter gives 0.
    // It stops once past 1000000 so the value cannot overflow.
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
        if (value > 1000000)
            break;
    }
    return value;
}

} // namespace

QStringList ZentrikTask::localRecordRoots()
{
    QStringList roots;
    // A path "D:\rec" becomes "D:/rec/record". cleanPath drops the trailing slash, and a root
    // already listed is skipped.
    auto add = [&roots](QString path) {
        if (path.isEmpty())
            return;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += QStringLiteral("record/");
        const QString clean = QDir::cleanPath(path);
        if (!roots.contains(clean))
            roots << clean;
    };
    // count starts as the array's capacity, and its value after the call bounds the loop.
    int count = kMaxStrategies;
    std::unique_ptr<RecordScheduleInfo[]> strategies(new RecordScheduleInfo[kMaxStrategies]);
    // If the call fails, only the extra roots are returned.
    if (cms_db_getRecordSchedules(g_loginUser, strategies.get(), &count) == 0) {
        for (int i = 0; i < count && i < kMaxStrategies; ++i) {
            const RecordScheduleInfo &s = strategies[i];
            for (int p = 0; p < s.iStoragePathCount && p < kScheduleMaxPaths; ++p) {
                const int length
                        = static_cast<int>(qstrnlen(s.storage_path[p], kSchedulePathBytes));
                add(QString::fromUtf8(s.storage_path[p], length));
            }
        }
    }
    std::lock_guard<std::mutex> lock(g_rootsMutex);
    for (const QString &root : g_extraRoots)
        add(root);
    return roots;
}

void ZentrikTask::setExtraRecordRoots(const QStringList &roots)
{
    std::lock_guard<std::mutex> lock(g_rootsMutex);
    g_extraRoots = roots;
}

int ZentrikTask::searchLocalDay(const std::string &devId)
{
    if (m_stopped)
        return -1;
    PlayerDevicePtr device = Global::instance()->findLocalDevice(devId);
    if (!device)
        return -1;
    // Records are cleared before any check, so a refused folder name or a bad date leaves an empty
    // list and returns 0.
    device->clearRecords();
    const QString folderName = QString::fromStdString(device->getRecordDirName());
    if (!safeFolderName(folderName)) {
        writeLog(0, "searchLocalDay: refused device folder name of %s", devId.c_str());
        return 0;
    }
    const QString dateText = QString::fromStdString(device->currentDate);
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return 0;
    // File filter 0 keeps only "av" and 1 keeps only "vv", and any other value keeps both. A
    // stream filter of 2 keeps only stream 1.
    const int fileFilter = device->searchFilters[2];
    const int streamFilter = device->searchFilters[3];
    auto impl = ZentrikImpl::instance();

    for (const QString &root : localRecordRoots()) {
        if (m_stopped)
            return -1;
        const QString dayFolder = dayFolderOf(root, folderName, dateText);
        if (dayFolder.isEmpty())
            continue;
        // With no index file every minute defaults to 'C'. The index fills the start of the map,
        // while an empty or unopenable index clears it, so every letter becomes 0.
        QByteArray minutes(kMinutesPerDay, 'C');
        QFile index(QDir(dayFolder).filePath(QStringLiteral("record.idx")));
        if (index.exists()) {
            if (index.open(QIODevice::ReadOnly)) {
                const QByteArray read = index.read(kMinutesPerDay);
                if (read.isEmpty())
                    minutes.clear();
                else
                    minutes.replace(0, read.size(), read);
            } else {
                minutes.clear();
            }
        }
        const QStringList files = recordingFiles(dayFolder);
        for (const QString &file : files) {
            if (m_stopped)
                return -1;
            // "083000-av-0.mp4" splits into "083000", "av" and "0.mp4", and the last gives stream
            // 0.
            const QStringList pieces = file.split(QLatin1Char('-'), Qt::SkipEmptyParts);
            if (pieces.size() < 3)
                continue;
            if (fileFilter == 0 && pieces[1] != QLatin1String("av"))
                continue;
            if (fileFilter == 1 && pieces[1] != QLatin1String("vv"))
                continue;
            if (streamFilter >= 1 && leadingNumber(pieces[2]) != streamFilter - 1)
                continue;
            const QTime time = QTime::fromString(file.left(6), QStringLiteral("HHmmss"));
            if (!time.isValid())
                continue;
            const QString path = QDir(dayFolder).filePath(file);
            // A file whose duration cannot be read, shown by a negative result, is logged and
            // skipped.
            const int seconds = impl->getRecordTimeFromFile(path.toUtf8().constData());
            if (seconds < 0) {
                writeLog(1,
                         "GetRecordTimeFromFile: fname=%s, ret=%d",
                         path.toUtf8().constData(),
                         seconds);
                continue;
            }
            auto record = std::make_shared<ArchiveRecord>();
            record->devId = device->devId;
            record->filePath = path.toStdString();
            record->start = QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
            record->duration = static_cast<int64_t>(seconds) * 1000;
            // A start of 08:30:00 gives minute 510 of the day's map.
            const int minute = time.msecsSinceStartOfDay() / 60000;
            // Letter 0 is used when the map was cleared or does not reach this minute.
            const char letter = minute < minutes.size() ? minutes[minute] : 0;
            localMinuteType(letter, &record->recordType, &record->colour);
            record->markStart = record->start;
            record->markLength = record->duration;
            device->addRecord(record);
        }
    }
    return 0;
}

int ZentrikTask::searchLocalMonth(const std::string &devId, const std::string &startDate)
{
    if (m_stopped)
        return -1;
    PlayerDevicePtr device = Global::instance()->findLocalDevice(devId);
    if (!device)
        return -1;
    const QDate start
            = QDate::fromString(QString::fromStdString(startDate), QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        return -1;
    const QString folderName = QString::fromStdString(device->getRecordDirName());
    const std::string key = start.toString(QStringLiteral("yyyyMM")).toStdString();
    const QStringList roots = localRecordRoots();
    const bool safe = safeFolderName(folderName);
    // There is one character per day from start to the end of its month, so starting on the 15th
    // of a 30-day month gives 16 characters.
    std::string days;
    for (QDate day = start; day.month() == start.month() && day.year() == start.year();
         day = day.addDays(1)) {
        bool found = false;
        const QString dateText = day.toString(QStringLiteral("yyyyMMdd"));
        for (const QString &root : roots) {
            if (m_stopped)
                return -1;
            // An unsafe folder name marks every day '0', but the month is still stored.
            if (!safe)
                break;
            const QString dayFolder = dayFolderOf(root, folderName, dateText);
            // A day counts when any root's day folder holds at least one .mp4 file. The index file
            // is not consulted.
            if (!dayFolder.isEmpty() && !recordingFiles(dayFolder).isEmpty()) {
                found = true;
                break;
            }
        }
        if (m_stopped)
            return -1;
        days += found ? '1' : '0';
    }
    // The month is stored under a yyyyMM key.
    device->setMonthRecord(key.c_str(), days.c_str());
    return 0;
}
