/*
 * Parses the two forms of a month's record days into MonthRecordReply: the attributes of the XML
 * reply's root, and the platform payload's fixed-offset id followed by its "<month>:<days>" text.
 */
#include "playback/MonthRecordReply.h"

#include "playback/ResponseParam.h"

#include <cstring>

namespace {
constexpr int kIdBytes = 32;
constexpr int kTextOffset = 36;
} // namespace

int parseMonthRecordReply(const char *xml, MonthRecordReply *out)
{
    if (!xml || !out)
        return -1;
    QDomDocument doc;
    const QDomElement root = responseParamRoot(xml, &doc);
    if (root.isNull())
        return -1;
    const QString month = root.attribute(QStringLiteral("Time"));
    const QString days = root.attribute(QStringLiteral("RecordData"));
    if (month.isEmpty() || days.isEmpty())
        return -2;
    out->channelId = root.attribute(QStringLiteral("ChannelId")).toInt();
    out->month = month.toStdString();
    out->days = days.toStdString();
    return 0;
}

int parsePlatformMonthRecords(const char *payload, int length, MonthRecordReply *out)
{
    if (!payload || !out || length <= kTextOffset)
        return -1;
    // The id stops at its first NUL or after 32 bytes, so an id that fills all 32 bytes needs no
    // terminator.
    const std::string id(payload, strnlen(payload, kIdBytes));
    const char *text = payload + kTextOffset;
    // Bytes 32 to 35 are skipped, and the text is bounded by the payload length: a length of 50
    // reads at most 14 bytes.
    const std::string body(text, strnlen(text, static_cast<size_t>(length - kTextOffset)));
    const size_t colon = body.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= body.size() || id.empty())
        return -1;
    out->deviceId = id;
    out->month = body.substr(0, colon);
    out->days = body.substr(colon + 1);
    return 0;
}
