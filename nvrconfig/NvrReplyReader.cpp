#include "nvrconfig/NvrReplyReader.h"

#include "common/DeviceReply.h"
#include "common/FixedText.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The values of an element and of its children, cut to the shown-text size.
void fitValues(NvrXmlElement *e)
{
    for (auto &a : e->attributes)
        a.second = fitUtf8(a.second, kDeviceTextChars);
    for (NvrXmlElement &child : e->children)
        fitValues(&child);
}

// TinyXML refuses an element that names an attribute twice; a recorder's
// reply is read with every occurrence, in document order, so the later one
// overwrites the earlier where a page applies them. A repeated name is
// parsed under a stand-in: the name, this byte (a name byte to the legacy
// parser, never one of a recorder's names) and its occurrence number.
constexpr char kRepeatMark = '\x7f';

const char *skipPast(const char *p, const char *end)
{
    const char *found = std::strstr(p, end);
    return found ? found + std::strlen(end) : p + std::strlen(p);
}

bool isNameEnd(char c)
{
    return c == '\0' || c == '=' || c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r'
           || c == '\n';
}

// The text with each repeated attribute name of a tag given its stand-in;
// false (and *out untouched) when no tag repeats a name.
bool markRepeatedAttributes(const char *xml, std::string *out)
{
    std::vector<std::pair<size_t, int>> marks; // offset after a repeated name, its number
    const char *p = xml;
    while ((p = std::strchr(p, '<')) != nullptr) {
        if (std::strncmp(p, "<!--", 4) == 0) {
            p = skipPast(p + 4, "-->");
            continue;
        }
        if (std::strncmp(p, "<![CDATA[", 9) == 0) {
            p = skipPast(p + 9, "]]>");
            continue;
        }
        ++p;
        if (*p == '/' || *p == '?' || *p == '!')
            continue; // an end tag, declaration or the like: no attributes here
        while (!isNameEnd(*p))
            ++p;                                    // the element's name
        std::unordered_map<std::string, int> names; // the tag's names, how often each came
        for (;;) {
            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                ++p;
            if (*p == '\0' || *p == '>' || *p == '/' || *p == '<')
                break;
            const char *name = p;
            while (!isNameEnd(*p) && *p != '<' && *p != '"' && *p != '\'')
                ++p;
            if (p == name)
                break; // not an attribute: the parser says what is wrong
            const int seen = names[std::string(name, size_t(p - name))]++;
            if (seen > 0)
                marks.emplace_back(size_t(p - xml), seen);
            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                ++p;
            if (*p != '=')
                break;
            ++p;
            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                ++p;
            if (*p != '"' && *p != '\'')
                break;
            const char *close = std::strchr(p + 1, *p);
            if (!close)
                return false; // cut in a value: refused as it is
            p = close + 1;
        }
    }
    if (marks.empty())
        return false;
    out->clear();
    size_t from = 0;
    for (const auto &m : marks) {
        out->append(xml + from, m.first - from);
        out->push_back(kRepeatMark);
        out->append(std::to_string(m.second));
        from = m.first;
    }
    out->append(xml + from);
    return true;
}

std::string attributeName(const char *name)
{
    if (!name)
        return std::string();
    const char *mark = std::strchr(name, kRepeatMark);
    return mark ? std::string(name, size_t(mark - name)) : std::string(name);
}

void copyElement(const TiXmlElement *e, NvrXmlElement *out, bool withChildren)
{
    out->name = e->Value() ? e->Value() : "";
    out->attributes.clear();
    for (const TiXmlAttribute *a = e->FirstAttribute(); a; a = a->Next())
        out->attributes.emplace_back(attributeName(a->Name()), a->Value() ? a->Value() : "");
    out->hasChildNodes = e->FirstChild() != nullptr;
    out->children.clear();
    if (!withChildren)
        return;
    for (const TiXmlElement *c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        NvrXmlElement child;
        copyElement(c, &child, false);
        out->children.push_back(std::move(child));
    }
}

} // namespace

const std::string *NvrXmlElement::attribute(const char *attributeName) const
{
    const std::string *value = nullptr;
    for (const auto &a : attributes) {
        if (a.first == attributeName)
            value = &a.second; // a repeated name: the last one counts
    }
    return value;
}

bool NvrReplyReader::readFirstElement(const char *xml, NvrXmlElement *out, bool skipLeadingBytes)
{
    if (!xml || !out)
        return false;
    if (skipLeadingBytes) {
        xml = std::strchr(xml, '<');
        if (!xml)
            return false;
    }
    xml = guardDeviceReply(xml);
    if (!xml)
        return false;
    // Byte by byte (legacy): values keep the recorder's bytes, and a cut
    // multi-byte sequence cannot make the parser step past the text's end.
    std::string marked;
    if (markRepeatedAttributes(xml, &marked))
        xml = marked.c_str();
    TiXmlDocument doc;
    doc.Parse(xml, nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error())
        return false;
    const TiXmlElement *root = doc.FirstChildElement();
    if (!root)
        return false;
    copyElement(root, out, true);
    fitValues(out);
    return true;
}

bool NvrReplyReader::readFlat(const char *xml, NvrXmlElement *out, bool skipLeadingBytes)
{
    NvrXmlElement e;
    if (!readFirstElement(xml, &e, skipLeadingBytes) || e.hasChildNodes)
        return false;
    *out = std::move(e);
    return true;
}

int NvrReplyReader::leadingInt(const char *text)
{
    if (!text)
        return 0;
    errno = 0;
    char *end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text)
        return 0;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

int NvrReplyReader::leadingInt(const std::string &text)
{
    return leadingInt(text.c_str());
}
