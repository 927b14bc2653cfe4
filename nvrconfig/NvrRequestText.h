// The request texts of the recorder pages, written with the one set-text
// writer (devconfig/SetTextWriter): no declaration, no envelope, one
// attribute a line, lines broken with CR LF and no break after the last
// line; the General and Network texts break before their "/>" with a bare
// LF. Every value is escaped by the writer.
//
//   NvrRequestText::flat("REQUEST_PARAM", {{"Enable", "1"}, {"Day", "8"}})
//   -> "<REQUEST_PARAM\r\nEnable=\"1\"\r\nDay=\"8\"\r\n/>"
#pragma once

#include "devconfig/SetTextWriter.h"

#include <QByteArray>

#include <initializer_list>
#include <utility>

namespace NvrRequestText {

enum class Close { CrLf, BareLf };

// A writer with the recorder's layout, for texts with child elements.
SetTextWriter writer();

// One element with its attributes, closed with "/>".
QByteArray flat(const char *element,
                std::initializer_list<std::pair<const char *, QByteArray>> attributes,
                Close close = Close::CrLf);

} // namespace NvrRequestText
