/*
 * Builds and sends a device's recording search, and turns the device's XML reply into entries. The
 * constructor sets the condition to the current day from midnight to one second before the next.
 * buildRequest writes the condition's fields as attributes of one REQUEST_PARAM element, and send
 * passes that text to ZentrikImpl as command 1021. parseReply appends one entry per child element
 * of the reply's root and never clears earlier results, so clearResults must run before a new
 * search's reply is read.
 */
#include "playback/RecordQuery.h"

#include "playback/PlayerDevice.h"
#include "playback/ResponseParam.h"
#include "playback/ZentrikImpl.h"

#include <QDate>

#include <sstream>

namespace {

// "FileDuration" in seconds: a text that is no number reads 0; -1 for a
// number outside 0 .. a day (also one too long for 64 bits).
int64_t fileDurationSec(const QString &text)
{
    const QString trimmed = text.trimmed();
    // A leading sign is allowed, so "-5" counts as a number and is refused below, while "-" alone
    // is no number and reads 0.
    const int sign = trimmed.startsWith('-') || trimmed.startsWith('+') ? 1 : 0;
    bool number = trimmed.size() > sign;
    for (int i = sign; i < trimmed.size() && number; ++i)
        number = trimmed[i].isDigit();
    if (!number)
        return 0;
    bool ok = false;
    const qlonglong seconds = trimmed.toLongLong(&ok);
    // For example, "3600" returns 3600, while "90000" and a digit string too long for toLongLong
    // both return -1; "12a" never reaches here and reads 0.
    if (!ok || seconds < 0 || seconds > kMaxFileDurationSec)
        return -1;
    return seconds;
}

} // namespace

RecordQuery::RecordQuery()
{
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    StartTime = (day + QStringLiteral(" 00:00:00")).toStdString();
    EndTime = (day + QStringLiteral(" 23:59:59")).toStdString();
}

std::string RecordQuery::buildRequest() const
{
    std::ostringstream out;
    out << "<REQUEST_PARAM\n"
        << "RecordMode=\"" << RecordMode << "\"\n"
        << "StartTime=\"" << StartTime << "\"\n"
        << "EndTime=\"" << EndTime << "\"\n"
        << "MediaType=\"" << MediaType << "\"\n"
        << "StreamIndex=\"" << StreamIndex << "\"\n"
        << "MinSize=\"" << MinSize << "\"\n"
        << "MaxSize=\"" << MaxSize << "\"\n"
        << "Page=\"" << Page << "\"\n"
        << "/>";
    return out.str();
}

int RecordQuery::send(const PlayerDevicePtr &device) const
{
    const int ret = ZentrikImpl::instance()->sendCommand(
            device, CMD_RECORD_SEARCH, buildRequest().c_str());
    // The search date is noted only when the command was sent, so a failed send leaves the date of
    // an earlier search in place.
    if (ret == 0 && device)
        device->recordSearchDate = device->currentDate;
    return ret;
}

int RecordQuery::parseReply(const char *text)
{
    if (!text)
        return -1;
    QDomDocument doc;
    const QDomElement root = responseParamRoot(text, &doc);
    if (root.isNull())
        return -1;
    QDomElement item = root.firstChildElement();
    // The child elements' tag names are not checked: every child element of the root becomes an
    // entry.
    if (item.isNull())
        return -2;
    const QString fileCount = root.attribute(QStringLiteral("FileCount"));
    for (; !item.isNull(); item = item.nextSiblingElement()) {
        RecordQueryEntry entry;
        if (!fileCount.isEmpty())
            entry.fileCount = fileCount.toStdString();
        entry.filePath = item.attribute(QStringLiteral("FilePath")).toStdString();
        entry.fileLength = item.attribute(QStringLiteral("FileLength")).toStdString();
        int64_t seconds = kDefaultFileDurationSec;
        const QString duration = item.attribute(QStringLiteral("FileDuration"));
        if (!duration.isEmpty())
            seconds = fileDurationSec(duration);
        // A refused duration drops only this entry; 0 from a text that is no number keeps it, with
        // durationMs 0. For example, no attribute gives 1800 s, so durationMs is 1800000.
        if (seconds < 0)
            continue;
        entry.durationMs = seconds * 1000;
        results.push_back(entry);
    }
    return 0;
}
