// Reads a recorder's configuration reply with TinyXML into plain data: the
// first element of the document with its attributes in document order and
// its child elements one level down. Values are the recorder's bytes with
// the entities resolved (the recorder speaks UTF-8; pages decode with
// fromUtf8), each cut to the shown-text size (common/FixedText.h). An
// attribute an element names twice is read at each place, so a page walking
// the list in order ends with the later value. A reply that is not
// well-formed XML (cut short, malformed, empty) or that the device reply guard
// refuses (common/DeviceReply.h: size, nesting, counts) is not read at all, so
// a damaged reply never fills a page halfway; a leading byte-order mark is
// passed over. Stateless; any thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct NvrXmlElement
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes; // document order
    bool hasChildNodes = false;          // any child node: element, text, comment
    std::vector<NvrXmlElement> children; // the child elements (their own children are not read)

    // The value of an attribute matched exactly (the last, for a repeated
    // name); null when absent.
    const std::string *attribute(const char *attributeName) const;
};

class NvrReplyReader
{
public:
    // The document's first element; false when the text is null, not
    // well-formed or has no element. With skipLeadingBytes, anything before
    // the first '<' is passed over (platform messages carry a few bytes
    // ahead of their element).
    static bool
    readFirstElement(const char *xml, NvrXmlElement *out, bool skipLeadingBytes = false);
    // The first element, only when it has no child nodes ("flat" replies).
    static bool readFlat(const char *xml, NvrXmlElement *out, bool skipLeadingBytes = false);
    // The leading decimal integer of a text (leading blanks and a sign
    // allowed), 0 when it does not begin with one; held to the int range.
    static int leadingInt(const std::string &text);
    static int leadingInt(const char *text);
};
