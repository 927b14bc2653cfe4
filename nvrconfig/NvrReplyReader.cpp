#include "nvrconfig/NvrReplyReader.h"

#include "common/DeviceReply.h"
#include "common/FixedText.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The values of an element and of its children, cut to the shown-text size.
void fitValues(NvrXmlElement *e)
{
    for (auto &a : e->attributes)
        a.second = fitUtf8(a.second, kDeviceTextChars);
    for (NvrXmlElement &child : e->children)
        fitValues(&child);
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
    xml = guardDeviceReply(xml);
    if (!xml)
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
