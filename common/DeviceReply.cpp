#include "common/DeviceReply.h"

#include "common/FixedText.h"
#include "common/LogCategories.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>

#include <cstring>

namespace {

bool startsWith(const char *p, const char *end, const char *mark)
{
    const size_t n = std::strlen(mark);
    return size_t(end - p) >= n && std::memcmp(p, mark, n) == 0;
}

// Just past the first mark at or after p; end when there is none.
const char *pastMark(const char *p, const char *end, const char *mark)
{
    const size_t n = std::strlen(mark);
    const void *hit = memmem(p, size_t(end - p), mark, n);
    return hit ? static_cast<const char *>(hit) + n : end;
}

const char *find(const char *p, const char *end, char c)
{
    return static_cast<const char *>(std::memchr(p, c, size_t(end - p)));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Cuts every attribute value and text of the document that is longer than
// maxChars. The guard has bounded the nesting and the count of nodes.
void fitTexts(QDomDocument *doc, int maxChars)
{
    QDomNode node = doc->documentElement();
    while (!node.isNull()) {
        if (node.isElement()) {
            const QDomNamedNodeMap attributes = node.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                QDomAttr a = attributes.item(i).toAttr();
                if (a.value().size() > maxChars)
                    a.setValue(fitText(a.value(), maxChars));
            }
        } else if (node.isText() || node.isCharacterData()) {
            // A CDATA section is a text, yet not character data to Qt.
            QDomCharacterData text = node.isText() ? node.toText() : node.toCharacterData();
            if (text.length() > maxChars)
                text.setData(fitText(text.data(), maxChars));
        }
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
}

} // namespace

// Each stretch the scan passes over without counting (a comment, a CDATA
// section, a declaration up to its first '>', an end tag, a quoted value in a
// start tag) is one that neither parser builds an element from, or one at
// whose end a parser that sees it differently has already stopped with an
// error; anything else that opens with '<' counts as an element.
DeviceReplyFault checkDeviceReply(const char *text, size_t size, const DeviceReplyLimits &limits)
{
    if (!text)
        return DeviceReplyFault::None;
    if (size > size_t(limits.maxBytes))
        return DeviceReplyFault::TooLarge;
    const char *const end = text + size;
    const char *p = text;
    int depth = 0;
    int elements = 0;
    while ((p = find(p, end, '<')) && ++p < end) {
        if (*p == '!') {
            if (startsWith(p, end, "!--")) {
                p = pastMark(p + 3, end, "-->");
            } else if (startsWith(p, end, "![CDATA[")) {
                p = pastMark(p + 8, end, "]]>");
            } else {
                return DeviceReplyFault::Declaration;
            }
            continue;
        }
        if (*p == '?') {
            // QtXml ends a declaration at "?>", TinyXML at its first '>':
            // only where the two agree is it passed over.
            const char *close = find(p, end, '>');
            if (!close)
                break;
            if (close[-1] != '?' || close - 1 == p)
                return DeviceReplyFault::Declaration;
            p = close + 1;
            continue;
        }
        if (*p == '/') {
            if (depth > 0)
                --depth;
            p = find(p, end, '>');
            if (!p)
                break;
            ++p;
            continue;
        }
        if (++depth > limits.maxDepth)
            return DeviceReplyFault::TooDeep;
        if (++elements > limits.maxElements)
            return DeviceReplyFault::TooManyElements;
        int attributes = 0;
        char quote = 0;
        char last = 0;
        for (; p < end; ++p) {
            const char c = *p;
            if (quote) {
                if (c == quote) {
                    quote = 0;
                    last = c;
                }
                continue;
            }
            if (c == '>')
                break;
            if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=' && ++attributes > limits.maxAttributes) {
                return DeviceReplyFault::TooManyAttributes;
            }
            if (!isBlank(c))
                last = c;
        }
        if (p == end)
            break;
        ++p;
        if (last == '/')
            --depth; // <name/>
    }
    return DeviceReplyFault::None;
}

const char *deviceReplyFaultText(DeviceReplyFault fault)
{
    switch (fault) {
    case DeviceReplyFault::None:
        return "accepted";
    case DeviceReplyFault::TooLarge:
        return "larger than the limit";
    case DeviceReplyFault::TooDeep:
        return "nested deeper than the limit";
    case DeviceReplyFault::TooManyElements:
        return "more elements than the limit";
    case DeviceReplyFault::TooManyAttributes:
        return "an element with more attributes than the limit";
    case DeviceReplyFault::Declaration:
        return "a markup declaration";
    }
    return "refused";
}

const char *skipByteOrderMark(const char *text)
{
    return text && std::strncmp(text, "\xEF\xBB\xBF", 3) == 0 ? text + 3 : text;
}

const char *guardDeviceReply(const char *text, const DeviceReplyLimits &limits)
{
    text = skipByteOrderMark(text);
    if (!text)
        return nullptr;
    // The length is counted no further than one byte past the limit.
    const size_t size = strnlen(text, size_t(limits.maxBytes) + 1);
    const DeviceReplyFault fault = checkDeviceReply(text, size, limits);
    if (fault == DeviceReplyFault::None)
        return text;
    qCWarning(lcCommon, "device reply refused: %s", deviceReplyFaultText(fault));
    return nullptr;
}

QString replyAsLatin1(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

QString replyAsUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

bool parseDeviceReply(QDomDocument *doc,
                      const char *text,
                      ReplyDecoder decode,
                      ReplyTexts texts,
                      const DeviceReplyLimits &limits)
{
    if (!doc)
        return false;
    text = guardDeviceReply(text, limits);
    if (!text || !decode) {
        *doc = QDomDocument();
        return false;
    }
    const bool wellFormed
            = doc->setContent(decode(QByteArray::fromRawData(text, int(std::strlen(text)))), false);
    if (texts == ReplyTexts::Shown)
        fitTexts(doc, kDeviceTextChars);
    return wellFormed;
}
