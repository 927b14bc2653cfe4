// The one door through which a reply of a device or of the platform reaches
// an XML parser. A reply is hostile input: the parsers recurse once (TinyXML)
// or twice (QtXml) per level of nesting and a few thousand levels overflow the
// GUI thread's stack; TinyXML looks each attribute up by a walk over those
// before it; every reader that makes a row of each element runs on the GUI
// thread. So a reply is checked first, by a plain byte scan that counts what
// the parsers would build, and refused as a whole when it is too large, nested
// too deep, holds too many elements or one element too many attributes, or
// declares a document type (whose entities could nest elements the scan
// cannot see). A refused reply is read as an unreadable one: the reader's
// caller shows its usual failure.
//
// The scan reads bytes as a parser that takes each ASCII byte for the
// character it is: TinyXML byte by byte, TinyXML's UTF-8 mode over valid
// UTF-8 only (it steps over whole sequences, so a stray lead byte could hide a
// quote from it), QtXml over a text decoded as below.
//
// A leading UTF-8 byte-order mark is passed over; the reader then decodes the
// rest as it always does.
//
// Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

class QDomDocument;

struct DeviceReplyLimits
{
    // No configuration reply comes near these: the deepest block is seven
    // levels, the largest a few kilobytes with a few dozen elements.
    int maxBytes = 512 * 1024;
    int maxDepth = 16;
    int maxElements = 4096;
    int maxAttributes = 256; // on one element
};

enum class DeviceReplyFault {
    None,
    TooLarge,
    TooDeep,
    TooManyElements,
    TooManyAttributes,
    Declaration, // a document type or another markup declaration
};

// The first fault of size bytes of text (without a byte-order mark) against
// the limits. Closing tags beyond the first level and a scan cut short count
// as nothing closed, so a scan may see more nesting than a parser, never less.
DeviceReplyFault checkDeviceReply(const char *text,
                                  size_t size,
                                  const DeviceReplyLimits &limits = DeviceReplyLimits());
// "nested deeper than the limit" and the like, for the log.
const char *deviceReplyFaultText(DeviceReplyFault fault);

// The text past a leading UTF-8 byte-order mark; null stays null.
const char *skipByteOrderMark(const char *text);

// A NUL-terminated reply checked for a reader: the text past its byte-order
// mark when it passes, null when it is null or refused (the refusal and its
// reason go to the log).
const char *guardDeviceReply(const char *text,
                             const DeviceReplyLimits &limits = DeviceReplyLimits());

// How a QtXml reader turns the reply's bytes (past the byte-order mark) into
// the text it parses. A decoder must leave every ASCII byte as the character
// it is, as these do (it may frame the text in one element of its own): the
// guard's scan counts on the bytes.
using ReplyDecoder = QString (*)(const QByteArray &bytes);
QString replyAsLatin1(const QByteArray &bytes); // one character per byte
QString replyAsUtf8(const QByteArray &bytes);   // an encoding the text declares is not read

// Whether the attribute values and texts of a parsed reply are cut to
// kDeviceTextChars (FixedText.h) before any reader sees them: every reply
// whose texts may reach a widget, a record or a log keeps the default; Whole
// is for texts that are only searched.
enum class ReplyTexts { Shown, Whole };

// guardDeviceReply, then QDomDocument::setContent of the decoded text (no
// namespace processing), then the texts cut. False when the text is null or
// refused (doc is then empty), or not well-formed (doc then holds what Qt
// read before the error, as setContent leaves it).
bool parseDeviceReply(QDomDocument *doc,
                      const char *text,
                      ReplyDecoder decode,
                      ReplyTexts texts = ReplyTexts::Shown,
                      const DeviceReplyLimits &limits = DeviceReplyLimits());
