// The parse scheme every block parser of the configuration cache follows,
// written once: the reply passes the device reply guard (DeviceReply.h; a
// leading byte-order mark is passed over, values are cut to the shown-text
// size), its bytes are read one Latin-1 character per byte and parsed as XML
// (no namespaces); a text that is refused or not well-formed has no root; the document element
// counts only when its tag name is exactly the block's root. Attributes are read with the empty
// text as default and stored as UTF-8, integers as decimal signed 32-bit numbers (0 when missing or
// not a number); values are kept as they come, with no trimming and no checks.
#pragma once

#include <QDomDocument>
#include <QDomElement>

#include <initializer_list>
#include <string>

class ConfigReply
{
public:
    // xml may be null (no root then).
    ConfigReply(const char *xml, const char *rootName);

    // The document element when its tag name is the root name; null otherwise.
    const QDomElement &root() const { return m_root; }
    bool hasRoot() const { return !m_root.isNull(); }

    struct Field
    {
        const char *attribute;
        std::string *field;
    };
    // Stores each attribute of e (empty when missing) in its field, in order.
    static void read(const QDomElement &e, std::initializer_list<Field> fields);
    static std::string text(const QDomElement &e, const char *attribute);
    static int number(const QDomElement &e, const char *attribute);
    // The value of a text's leading decimal digits (0 when none), saturated at
    // the largest int.
    static long long leadingNumber(const std::string &text);

private:
    QDomDocument m_doc;
    QDomElement m_root;
};
