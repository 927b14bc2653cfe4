#include "playback/RecordQuery.h"

#include "playback/ResponseParam.h"
#include "playback/ZentrikImpl.h"

#include <QDate>

#include <sstream>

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
    return ZentrikImpl::instance()->sendCommand(device, CMD_RECORD_SEARCH, buildRequest().c_str());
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
    if (item.isNull())
        return -2;
    const QString fileCount = root.attribute(QStringLiteral("FileCount"));
    for (; !item.isNull(); item = item.nextSiblingElement()) {
        RecordQueryEntry entry;
        if (!fileCount.isEmpty())
            entry.fileCount = fileCount.toStdString();
        entry.filePath = item.attribute(QStringLiteral("FilePath")).toStdString();
        entry.fileLength = item.attribute(QStringLiteral("FileLength")).toStdString();
        int seconds = kDefaultFileDurationSec;
        const QString duration = item.attribute(QStringLiteral("FileDuration"));
        if (!duration.isEmpty())
            seconds = duration.toInt(); // no number reads 0
        entry.durationMs = seconds * 1000;
        results.push_back(entry);
    }
    return 0;
}
