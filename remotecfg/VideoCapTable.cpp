/*
 * Reads the capability list text into the 32 slots. load empties the table, picks one of the two
 * forms, splits it on ";" and parses each piece by position with split, textField and numberField.
 * The lookups scan the slots in order and hand out pointers into them, which stay valid only until
 * the next load or clear.
 */
#include "remotecfg/VideoCapTable.h"

#include <cctype>
#include <climits>

namespace {

// Empty parts are kept and at least one part always comes back: "a,,b" gives "a", "", "b"; ""
// gives one empty part; a trailing separator gives a trailing empty part.
std::vector<std::string> split(const std::string &text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Longer text is cut to its first 31 bytes rather than rejected.
std::string textField(const std::string &field)
{
    return field.substr(0, VideoCapTable::TextFieldMax);
}

} // namespace

// Example: "  -12x" skips the blanks, takes the sign, reads 12, stops at x and returns -12; "abc"
// returns 0.
int VideoCapTable::numberField(const std::string &field)
{
    size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        value = value * 10 + (field[i] - '0');
        // Capping at INT_MAX + 1 keeps a long run of digits from overflowing. It also lets
        // "-2147483648" come out as INT_MIN exactly while its positive twin clamps to INT_MAX.
        if (value > INT_MAX)
            value = INT_MAX + 1LL;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

std::optional<VideoCapEntry> VideoCapTable::parsePiece(const std::string &piece, bool v2)
{
    const std::vector<std::string> f = split(piece, ',');
    const size_t need = v2 ? 14 : 11;
    if (f.size() < need)
        return std::nullopt;
    // Field o + 9 is skipped and fields past need are ignored. In the second form o is 1, so f[12]
    // and f[13] are o + 11 and o + 12.
    const size_t o = v2 ? 1 : 0; // the second form has a leading number
    VideoCapEntry e;
    e.resolution = textField(f[o + 0]);
    e.encodeFormat = textField(f[o + 1]);
    e.stream = numberField(f[o + 2]);
    e.defaultBitRate = numberField(f[o + 3]);
    e.minBitRate = numberField(f[o + 4]);
    e.maxBitRate = numberField(f[o + 5]);
    e.defaultFrameRate = numberField(f[o + 6]);
    e.minFrameRate = numberField(f[o + 7]);
    e.maxFrameRate = numberField(f[o + 8]);
    e.isDefault = numberField(f[o + 10]);
    if (v2) {
        e.bitRateControl = textField(f[12]);
        e.iFrameInterval = numberField(f[13]);
        e.isV2 = true;
    }
    return e;
}

void VideoCapTable::clear()
{
    for (auto &s : m_slots)
        s.reset();
}

void VideoCapTable::load(const std::string &capList, bool hasV2, const std::string &capListV2)
{
    clear();
    // A trailing ";" yields an empty piece that fails to parse, leaving its slot empty; slots past
    // the last piece stay empty from clear.
    const bool v2 = hasV2 && capListV2.size() >= size_t(V2MinLength);
    const std::vector<std::string> pieces = split(v2 ? capListV2 : capList, ';');
    for (size_t i = 0; i < pieces.size() && i < size_t(SlotCount); ++i)
        m_slots[i] = parsePiece(pieces[i], v2);
}

int VideoCapTable::filledCount() const
{
    int n = 0;
    for (const auto &s : m_slots)
        n += s ? 1 : 0;
    return n;
}

const VideoCapEntry *
VideoCapTable::match(const std::string &format, const std::string &resolution, int stream) const
{
    for (const auto &s : m_slots)
        if (s && s->encodeFormat == format && s->resolution == resolution && s->stream == stream)
            return &*s;
    return nullptr;
}

const VideoCapEntry *VideoCapTable::defaultEntry(int stream) const
{
    for (const auto &s : m_slots)
        if (s && s->stream == stream && s->isDefault == 1)
            return &*s;
    return nullptr;
}

std::vector<const VideoCapEntry *> VideoCapTable::entriesOf(int stream) const
{
    std::vector<const VideoCapEntry *> out;
    for (const auto &s : m_slots)
        if (s && s->stream == stream)
            out.push_back(&*s);
    return out;
}
