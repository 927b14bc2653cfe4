#include "nvrconfig/NvrReplyReader.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Recorder blocks are two levels deep; a reply nested far deeper is refused
// before the (recursive) parser sees it.
constexpr int kMaxDepth = 16;

// The element nesting of a text, counted outside attribute values;
// declarations, comments and the like do not count.
bool nestingWithin(const char *p, int maxDepth)
{
    int depth = 0;
    while (*p) {
        if (*p != '<') {
            ++p;
            continue;
        }
        ++p;
        if (*p == '/') {
            --depth;
        } else if (*p == '?' || *p == '!') {
            // Skipped to its end below like a tag, without a level.
        } else {
            if (++depth > maxDepth)
                return false;
        }
        const bool opening = *p != '/' && *p != '?' && *p != '!';
        char quote = 0;
        char last = 0;
        while (*p && (quote || *p != '>')) {
            if (quote) {
                if (*p == quote)
                    quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
                last = *p;
            }
            ++p;
        }
        if (opening && last == '/')
            --depth; // self-closing
        if (*p)
            ++p;
    }
    return true;
}

void copyElement(const TiXmlElement *e, NvrXmlElement *out, bool withChildren)
{
    out->name = e->Value() ? e->Value() : "";
    out->attributes.clear();
    for (const TiXmlAttribute *a = e->FirstAttribute(); a; a = a->Next())
        out->attributes.emplace_back(a->Name() ? a->Name() : "", a->Value() ? a->Value() : "");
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
    for (const auto &a : attributes) {
        if (a.first == attributeName)
            return &a.second;
    }
    return nullptr;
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
    if (!nestingWithin(xml, kMaxDepth))
        return false;
    // Byte by byte (legacy): values keep the recorder's bytes, and a cut
    // multi-byte sequence cannot make the parser step past the text's end.
    TiXmlDocument doc;
    doc.Parse(xml, nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error())
        return false;
    const TiXmlElement *root = doc.FirstChildElement();
    if (!root)
        return false;
    copyElement(root, out, true);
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
