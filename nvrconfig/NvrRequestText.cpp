/*
 * Writes flat recorder requests with the shared set-text writer: it opens the element, adds each
 * attribute in the given order and closes with "/>".
 */
#include "nvrconfig/NvrRequestText.h"

namespace NvrRequestText {

SetTextWriter writer()
{
    return SetTextWriter(SetTextWriter::LineEnd::CRLF, false);
}

QByteArray flat(const char *element,
                std::initializer_list<std::pair<const char *, QByteArray>> attributes,
                Close close)
{
    SetTextWriter w = writer();
    w.open(element);
    for (const auto &a : attributes)
        w.attribute(a.first, a.second);
    // This is asked for before "/>" is written, so it only affects the break ahead of the closing
    // line.
    if (close == Close::BareLf)
        w.bareLineFeed();
    w.line("/>");
    return w.text();
}

} // namespace NvrRequestText
