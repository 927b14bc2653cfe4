/*
 * Encodes and decodes the play status of each cell. Single devices pack a stream code and the cell
 * into one int; recorders keep a counted list of "channel,cell,stream-" entries.
 * appendRecorderEntry grows the list during a save, fitRecorderText cuts it to whole entries for
 * the fixed memory field, and walkRecorderText parses it during a restore.
 */
#include "liveview/PlayStatusText.h"

#include <cstdio>
#include <cstdlib>

namespace PlayStatusText {

int singleDeviceStatus(int cell, int stream)
{
    // E.g. cell 7 gives 0x20007 on the main stream and 0x30007 on the sub stream; any stream other
    // than 1 counts as main.
    return (stream == 1 ? 0x30000 : 0x20000) + cell;
}

bool decodeSingleDeviceStatus(int status, int *cell, int *stream)
{
    const int index = status & 0xFFFF;
    const int code = status >> 16;
    // A status of 0, as after a clear, has code 0 and is rejected.
    if ((code != 2 && code != 3) || index >= kCellCount)
        return false;
    if (cell)
        *cell = index;
    if (stream)
        *stream = code == 3 ? 1 : 0;
    return true;
}

int leadingNumber(const QByteArray &text)
{
    // atoi stops at the first non-digit and gives 0 when the text starts with none.
    return std::atoi(text.constData());
}

void appendRecorderEntry(QByteArray *text, int channel, int cell, int stream)
{
    if (!text)
        return;
    const QByteArray entry = QByteArray::number(channel) + ',' + QByteArray::number(cell) + ','
                             + (stream == 1 ? "1-" : "0-");
    if (text->isEmpty()) {
        *text = "01:" + entry;
        return;
    }
    const int colon = text->indexOf(':');
    // E.g. "02:3,0,1-5,4,0-" plus channel 7, cell 1, main stream: the count 2 becomes 3, and the
    // text becomes "03:3,0,1-5,4,0-7,1,0-".
    const int count = std::atoi(text->left(colon < 0 ? 0 : colon).constData()) + 1;
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%02d", count);
    const QByteArray head(digits);
    // The count is written back over its own digits.
    if (colon >= 0)
        text->replace(0, colon, head);
    else
        text->prepend(head + ':');
    text->append(entry);
}

QByteArray fitRecorderText(const QByteArray &text, int maxBytes)
{
    if (text.size() < maxBytes)
        return text;
    const int colon = text.indexOf(':');
    if (colon < 0)
        return QByteArray();
    QByteArray kept;
    int count = 0;
    int pos = colon + 1;
    while (pos < text.size()) {
        const int end = text.indexOf('-', pos);
        if (end < 0)
            break;
        const QByteArray entry = text.mid(pos, end - pos + 1);
        // The 3 reserves two count digits and the colon, and the >= leaves one byte for the
        // terminating zero.
        if (3 + kept.size() + entry.size() >= maxBytes)
            break;
        kept += entry;
        ++count;
        pos = end + 1;
    }
    // An over-long text whose first entry alone does not fit gives an empty text.
    if (count == 0)
        return QByteArray();
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%02d:", count);
    return QByteArray(digits) + kept;
}

int walkRecorderText(const QByteArray &text, const std::function<void(int, int, int)> &bind)
{
    const int colon = text.indexOf(':');
    if (colon < 0)
        return -2;
    const int count = std::atoi(text.left(colon).constData());
    // A count of 0, or one that does not parse, gives 0 with no binds.
    if (count < 1)
        return 0;
    QByteArray rest = text.mid(colon + 1);
    for (int i = 0; i < count; ++i) {
        const int end = rest.indexOf('-');
        // A list shorter than its count, or an empty entry, ends the walk with 0.
        if (end <= 0)
            return 0;
        const QByteArray entry = rest.left(end);
        const int first = entry.indexOf(',');
        const int second = first < 0 ? -1 : entry.indexOf(',', first + 1);
        if (first < 0 || second < 0)
            return -2;
        const int channel = std::atoi(entry.left(first).constData());
        const int cell = std::atoi(entry.mid(first + 1, second - first - 1).constData());
        const int stream = std::atoi(entry.mid(second + 1).constData());
        if (cell >= 0 && cell < kCellCount && (stream == 0 || stream == 1) && bind)
            bind(channel, cell, stream);
        rest.remove(0, end + 1);
    }
    return 0;
}

} // namespace PlayStatusText
