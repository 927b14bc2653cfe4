// The camera's video stream capabilities as the encode page offers them: the
// CapList / CapListV2 texts of the media capability reply (1031) read into a
// table of 32 slots. Slot n holds the entry at position n of the list (a
// piece with too few fields leaves its slot empty); pieces from position 32
// on are dropped. Plain data, no widgets.
//
// List syntax: pieces separated by ";", fields by "," (empty ones count, no
// trimming). First form: 11 fields (resolution, format, stream, default /
// min / max bitrate, default / min / max frame rate, unused, default flag).
// Second form: 14 fields (an unused leading number, the eleven above, then
// the default's bitrate control and I frame interval).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

struct VideoCapEntry
{
    std::string resolution;   // at most 31 characters, as the list gives it
    std::string encodeFormat; // at most 31 characters ("H264", "H265", ...)
    int stream = 0;           // 0 main, 1 sub; any other is stored, never offered
    int defaultBitRate = 0;   // kbps
    int minBitRate = 0;
    int maxBitRate = 0;
    int defaultFrameRate = 0;
    int minFrameRate = 0;
    int maxFrameRate = 0;
    int isDefault = 0;          // 1: the entry "Default" chooses for its stream
    int iFrameInterval = 0;     // second form only
    std::string bitRateControl; // second form only, at most 31 characters
    bool isV2 = false;
};

class VideoCapTable
{
public:
    static constexpr int SlotCount = 32;
    static constexpr int TextFieldMax = 31;
    static constexpr int V2MinLength = 14; // a shorter second-form text is not used

    // Empties the table and reads the chosen list: the second form when
    // hasV2 and v2 holds at least 14 characters, else the first. The two
    // are never mixed.
    void load(const std::string &capList, bool hasV2, const std::string &capListV2);
    void clear();

    const std::optional<VideoCapEntry> &slot(int index) const { return m_slots[size_t(index)]; }
    int filledCount() const;

    // First slot with exactly this format, resolution and stream.
    const VideoCapEntry *
    match(const std::string &format, const std::string &resolution, int stream) const;
    // First slot of the stream with isDefault 1.
    const VideoCapEntry *defaultEntry(int stream) const;
    // Every filled slot of the stream, in slot order.
    std::vector<const VideoCapEntry *> entriesOf(int stream) const;

    // One piece of either form; nullopt when it has too few fields.
    static std::optional<VideoCapEntry> parsePiece(const std::string &piece, bool v2);
    // A number field: leading blanks, optional sign, digits up to the first
    // other character; 0 without digits (saturated at the int range).
    static int numberField(const std::string &field);

private:
    std::array<std::optional<VideoCapEntry>, SlotCount> m_slots;
};
