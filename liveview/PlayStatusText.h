// The texts and numbers in which the live view stores what each cell plays
// (the status and play status of a device's row):
//  - a single device: status = stream code * 65536 + cell index (code 2 the
//    main stream, 3 the sub stream); play status = the screen number;
//  - a recorder: status = the screen number; play status = "NN:" followed by
//    one "channel,cell,stream-" entry per bound channel cell (stream 0 main,
//    1 sub), e.g. "02:3,0,1-5,4,0-".
// Plain functions, no widgets.
#pragma once

#include <QByteArray>
#include <functional>

namespace PlayStatusText {

constexpr int kCellCount = 64;

// 0x20000 + cell for the main stream (0), 0x30000 + cell for the sub stream.
int singleDeviceStatus(int cell, int stream);
// From a stored status: the cell and the stream (0 main, 1 sub); false when
// the stream code is neither 2 nor 3 or the cell is outside 0..63.
bool decodeSingleDeviceStatus(int status, int *cell, int *stream);
// The decimal number at the start of a single device's play status, 0 when
// there is none.
int leadingNumber(const QByteArray &text);

// Adds one entry to a recorder's channel list (an empty text starts it with
// count 01) and raises its count. The list may grow past 99 entries only in
// theory: a recorder has at most 64 channels and the grid 64 cells.
void appendRecorderEntry(QByteArray *text, int channel, int cell, int stream);

// The longest prefix of a recorder's channel list that fits maxBytes (with
// the terminating zero of a fixed field), its count rewritten to the entries
// kept; whole entries only.
QByteArray fitRecorderText(const QByteArray &text, int maxBytes);

// Walks a recorder's channel list and calls bind(channel, cell, stream) for
// every entry whose cell is 0..63 and stream 0 or 1 (others are skipped).
// 0; -2 when there is no colon or an entry lacks a comma.
int walkRecorderText(const QByteArray &text,
                     const std::function<void(int channel, int cell, int stream)> &bind);

} // namespace PlayStatusText
