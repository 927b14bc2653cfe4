#include "Mp4Boxes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace zentrik::record {

namespace {

constexpr int64_t kMaxHeaderBox = 4 * 1024 * 1024; // moov / moof larger than this: not ours

struct Box
{
    char type[5] = {};
    int64_t offset = 0;
    int64_t size = 0; // whole box
    int64_t headerSize = 8;
};

uint32_t be32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t be64(const uint8_t *p)
{
    return (uint64_t(be32(p)) << 32) | be32(p + 4);
}

// Bounds-checked reading of one box's payload.
class Cursor
{
public:
    Cursor(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {}
    bool u8(uint8_t *v) { return take(1) && (*v = m_data[m_pos - 1], true); }
    bool u32(uint32_t *v) { return take(4) && (*v = be32(m_data + m_pos - 4), true); }
    bool u64(uint64_t *v) { return take(8) && (*v = be64(m_data + m_pos - 8), true); }
    bool skip(size_t n) { return take(n); }
    size_t left() const { return m_size - m_pos; }
    const uint8_t *here() const { return m_data + m_pos; }

private:
    bool take(size_t n)
    {
        if (m_size - m_pos < n)
            return false;
        m_pos += n;
        return true;
    }
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Child boxes of a payload: type and payload (header excluded).
struct Child
{
    std::string type;
    const uint8_t *data = nullptr;
    size_t size = 0;
};

bool children(const uint8_t *data, size_t size, std::vector<Child> *out)
{
    size_t pos = 0;
    while (pos + 8 <= size) {
        uint64_t boxSize = be32(data + pos);
        size_t header = 8;
        if (boxSize == 1) {
            if (pos + 16 > size)
                return false;
            boxSize = be64(data + pos + 8);
            header = 16;
        } else if (boxSize == 0) {
            boxSize = size - pos;
        }
        if (boxSize < header || boxSize > size - pos)
            return false;
        out->push_back({std::string(reinterpret_cast<const char *>(data + pos + 4), 4),
                        data + pos + header,
                        size_t(boxSize) - header});
        pos += size_t(boxSize);
    }
    return pos == size;
}

const Child *find(const std::vector<Child> &list, const char *type)
{
    for (const Child &c : list) {
        if (c.type == type)
            return &c;
    }
    return nullptr;
}

// Calls visit(child) for each child box of the given type; false when the
// payload's boxes do not parse or a visit returns false.
template<class Visit>
bool eachChild(const uint8_t *data, size_t size, const char *type, Visit visit)
{
    std::vector<Child> list;
    if (!children(data, size, &list))
        return false;
    for (const Child &c : list) {
        if (c.type == type && !visit(c))
            return false;
    }
    return true;
}

bool readBox(int fd, const Box &box, std::vector<uint8_t> *payload)
{
    const int64_t size = box.size - box.headerSize;
    if (size < 0 || size > kMaxHeaderBox)
        return false;
    payload->resize(size_t(size));
    return pread(fd, payload->data(), size_t(size), box.offset + box.headerSize) == ssize_t(size);
}

// Top-level boxes up to the end of the file or the first cut one.
std::vector<Box> topLevelBoxes(int fd, int64_t fileSize, bool *complete)
{
    std::vector<Box> boxes;
    int64_t pos = 0;
    *complete = false;
    while (pos < fileSize) {
        uint8_t header[16] = {};
        if (fileSize - pos < 8 || pread(fd, header, 16, pos) < 8)
            return boxes;
        Box box;
        memcpy(box.type, header + 4, 4);
        box.offset = pos;
        uint64_t size = be32(header);
        if (size == 1) {
            if (fileSize - pos < 16)
                return boxes;
            size = be64(header + 8);
            box.headerSize = 16;
        } else if (size == 0) {
            size = uint64_t(fileSize - pos);
        }
        box.size = int64_t(size);
        if (size < uint64_t(box.headerSize) || size > uint64_t(fileSize - pos)) {
            boxes.push_back(box); // the cut one, for readableLength
            return boxes;
        }
        boxes.push_back(box);
        pos += box.size;
    }
    *complete = true;
    return boxes;
}

// A track run's header: its flags, sample count and the bytes each sample's
// fields take; the cursor is left at the first sample.
struct RunHeader
{
    uint32_t flags = 0;
    uint32_t count = 0;
    size_t perSample = 0;
};

bool readRunHeader(Cursor &r, RunHeader *run)
{
    uint32_t flagsWord = 0;
    if (!r.u32(&flagsWord) || !r.u32(&run->count))
        return false;
    run->flags = flagsWord & 0xFFFFFF;
    if ((run->flags & 0x01) && !r.skip(4))
        return false;
    if ((run->flags & 0x04) && !r.skip(4))
        return false;
    run->perSample = 4
                     * (((run->flags & 0x100) ? 1 : 0) + ((run->flags & 0x200) ? 1 : 0)
                        + ((run->flags & 0x400) ? 1 : 0) + ((run->flags & 0x800) ? 1 : 0));
    return run->perSample == 0 || r.left() / run->perSample >= run->count;
}

struct Track
{
    uint32_t timescale = 0;
    uint32_t defaultDuration = 0; // from trex
};

bool parseMovie(const std::vector<uint8_t> &moov, std::map<uint32_t, Track> *tracks)
{
    std::vector<Child> top;
    if (!children(moov.data(), moov.size(), &top))
        return false;
    for (const Child &trak : top) {
        if (trak.type != "trak")
            continue;
        std::vector<Child> parts;
        std::vector<Child> media;
        if (!children(trak.data, trak.size, &parts))
            return false;
        const Child *tkhd = find(parts, "tkhd");
        const Child *mdia = find(parts, "mdia");
        if (!tkhd || !mdia || !children(mdia->data, mdia->size, &media))
            return false;
        const Child *mdhd = find(media, "mdhd");
        if (!mdhd)
            return false;
        Cursor th(tkhd->data, tkhd->size);
        uint8_t version = 0;
        uint32_t id = 0;
        if (!th.u8(&version) || !th.skip(3) || !th.skip(version == 1 ? 16 : 8) || !th.u32(&id))
            return false;
        Cursor mh(mdhd->data, mdhd->size);
        uint32_t timescale = 0;
        if (!mh.u8(&version) || !mh.skip(3) || !mh.skip(version == 1 ? 16 : 8)
            || !mh.u32(&timescale) || timescale == 0)
            return false;
        (*tracks)[id].timescale = timescale;
    }
    if (const Child *mvex = find(top, "mvex")) {
        std::vector<Child> extends;
        if (!children(mvex->data, mvex->size, &extends))
            return false;
        for (const Child &trex : extends) {
            if (trex.type != "trex")
                continue;
            Cursor c(trex.data, trex.size);
            uint32_t id = 0;
            uint32_t duration = 0;
            if (!c.skip(4) || !c.u32(&id) || !c.skip(4) || !c.u32(&duration))
                return false;
            const auto track = tracks->find(id);
            if (track == tracks->end())
                return false;
            track->second.defaultDuration = duration;
        }
    }
    return !tracks->empty();
}

// Ticks beyond which a fragment's times are not those of a file of ours.
constexpr uint64_t kTickLimit = uint64_t(1) << 40;

// Start and end (ms) of the samples in one fragment header, over its tracks.
bool parseFragment(const std::vector<uint8_t> &moof,
                   const std::map<uint32_t, Track> &tracks,
                   int64_t *startMs,
                   int64_t *endMs)
{
    std::vector<Child> top;
    if (!children(moof.data(), moof.size(), &top))
        return false;
    bool any = false;
    *startMs = INT64_MAX;
    *endMs = INT64_MIN;
    for (const Child &traf : top) {
        if (traf.type != "traf")
            continue;
        std::vector<Child> parts;
        if (!children(traf.data, traf.size, &parts))
            return false;
        const Child *tfhd = find(parts, "tfhd");
        const Child *tfdt = find(parts, "tfdt");
        if (!tfhd || !tfdt)
            return false;
        Cursor h(tfhd->data, tfhd->size);
        uint32_t flagsWord = 0;
        uint32_t id = 0;
        if (!h.u32(&flagsWord) || !h.u32(&id))
            return false;
        const auto track = tracks.find(id);
        if (track == tracks.end() || track->second.timescale == 0)
            return false;
        uint32_t defaultDuration = track->second.defaultDuration;
        const uint32_t flags = flagsWord & 0xFFFFFF;
        if ((flags & 0x01) && !h.skip(8))
            return false;
        if ((flags & 0x02) && !h.skip(4))
            return false;
        if ((flags & 0x08) && !h.u32(&defaultDuration))
            return false;
        Cursor t(tfdt->data, tfdt->size);
        uint8_t version = 0;
        uint64_t base = 0;
        if (!t.u8(&version) || !t.skip(3))
            return false;
        if (version == 1) {
            if (!t.u64(&base))
                return false;
        } else {
            uint32_t base32 = 0;
            if (!t.u32(&base32))
                return false;
            base = base32;
        }
        uint64_t total = 0;
        for (const Child &trun : parts) {
            if (trun.type != "trun")
                continue;
            Cursor r(trun.data, trun.size);
            RunHeader run;
            if (!readRunHeader(r, &run))
                return false;
            if (run.perSample == 0) {
                // No per-sample fields: every sample takes the default
                // duration (the count alone can be four thousand million).
                total += uint64_t(run.count) * defaultDuration;
            } else {
                for (uint32_t i = 0; i < run.count; ++i) {
                    uint32_t duration = defaultDuration;
                    if ((run.flags & 0x100) && !r.u32(&duration))
                        return false;
                    if (!r.skip(run.perSample - ((run.flags & 0x100) ? 4 : 0)))
                        return false;
                    total += duration;
                }
            }
            if (total > kTickLimit)
                return false;
        }
        if (base > kTickLimit || total > kTickLimit)
            return false;
        const uint64_t scale = track->second.timescale;
        *startMs = std::min<int64_t>(*startMs, int64_t(base * 1000 / scale));
        *endMs = std::max<int64_t>(*endMs, int64_t((base + total) * 1000 / scale));
        any = true;
    }
    return any;
}

// Whether the sample tables of a movie header hold the entries they count
// (the demuxer sizes its allocations by the counts alone).
bool sampleTablesFit(const Child &table)
{
    struct Entries
    {
        const char *type;
        size_t bytes; // per entry
    };
    static const Entries kTables[]
            = {{"stts", 8}, {"stsc", 12}, {"stco", 4}, {"co64", 8}, {"stss", 4}, {"ctts", 8}};
    Cursor c(table.data, table.size);
    uint32_t count = 0;
    if (table.type == "stsz") {
        uint32_t sampleSize = 0;
        if (!c.skip(4) || !c.u32(&sampleSize) || !c.u32(&count))
            return false;
        return sampleSize != 0 || c.left() / 4 >= count;
    }
    for (const Entries &e : kTables) {
        if (table.type == e.type)
            return c.skip(4) && c.u32(&count) && c.left() / e.bytes >= count;
    }
    return true;
}

// Whether every track of a movie header has its track header and sample
// tables that hold what they count.
bool movieHeaderFits(const std::vector<uint8_t> &moov)
{
    return eachChild(moov.data(), moov.size(), "trak", [](const Child &trak) {
        // trak -> mdia -> minf -> stbl -> the tables
        const char *const path[] = {"mdia", "minf", "stbl"};
        std::vector<Child> level;
        if (!children(trak.data, trak.size, &level))
            return false;
        // A track without its header sends the demuxer into seconds of work
        // per open.
        if (!find(level, "tkhd"))
            return false;
        for (const char *name : path) {
            const Child *next = find(level, name);
            if (!next)
                return false;
            std::vector<Child> inner;
            if (!children(next->data, next->size, &inner))
                return false;
            level.swap(inner);
        }
        for (const Child &table : level) {
            if (!sampleTablesFit(table))
                return false;
        }
        return true;
    });
}

// The boxes the demuxer reads as lists of boxes wherever they stand.
bool isContainerBox(const std::string &type)
{
    static const char *const kContainers[] = {"moov",
                                              "trak",
                                              "mdia",
                                              "minf",
                                              "stbl",
                                              "edts",
                                              "dinf",
                                              "udta",
                                              "moof",
                                              "traf",
                                              "mvex",
                                              "mfra",
                                              "sinf",
                                              "schi",
                                              "tref",
                                              "wave"};
    for (const char *name : kContainers) {
        if (type == name)
            return true;
    }
    return false;
}

// Whether every run and sample table inside a header holds what it counts,
// wherever it stands: the demuxer reads them also out of place (a fragment
// header inside the movie header, a table beside the tracks) and sizes its
// allocations by the counts. A run's samples take their per-sample fields
// and at least a byte of media data each.
bool nestedCountsFit(const uint8_t *data, size_t size, int64_t fileSize, int depth);

// One box: a run, a sample table or a box holding such boxes.
bool boxCountsFit(const Child &c, int64_t fileSize, int depth)
{
    if (c.type == "trun") {
        Cursor r(c.data, c.size);
        RunHeader run;
        return readRunHeader(r, &run) && int64_t(run.count) <= fileSize;
    }
    if (!sampleTablesFit(c))
        return false;
    return !isContainerBox(c.type) || nestedCountsFit(c.data, c.size, fileSize, depth + 1);
}

bool nestedCountsFit(const uint8_t *data, size_t size, int64_t fileSize, int depth)
{
    if (depth > 16)
        return false;
    std::vector<Child> list;
    if (!children(data, size, &list))
        return false;
    for (const Child &c : list) {
        if (!boxCountsFit(c, fileSize, depth))
            return false;
    }
    return true;
}

// Whether the demuxer reads a top-level box of this type for what it counts.
bool countedAtTopLevel(const char *type)
{
    static const char *const kTypes[]
            = {"trun", "stts", "stsc", "stco", "co64", "stss", "ctts", "stsz"};
    const std::string t(type, 4);
    for (const char *name : kTypes) {
        if (t == name)
            return true;
    }
    return isContainerBox(t);
}

} // namespace

int64_t readableLength(int fd, int64_t fileSize)
{
    bool complete = false;
    const std::vector<Box> boxes = topLevelBoxes(fd, fileSize, &complete);
    int64_t length = fileSize;
    if (!complete) {
        if (boxes.empty())
            return 0;
        const Box &cut = boxes.back();
        if (memcmp(cut.type, "mdat", 4) != 0)
            length = cut.offset;
    }
    // Header boxes whose counts do not fit their bytes are damaged: the view
    // ends before them, as before a cut one.
    std::vector<uint8_t> payload;
    for (const Box &box : boxes) {
        if (box.offset >= length)
            break;
        const bool isMoov = memcmp(box.type, "moov", 4) == 0;
        if (!isMoov && !countedAtTopLevel(box.type))
            continue;
        if (!readBox(fd, box, &payload))
            return box.offset;
        const Child whole{std::string(box.type, 4), payload.data(), payload.size()};
        if ((isMoov && !movieHeaderFits(payload)) || !boxCountsFit(whole, fileSize, 0))
            return box.offset;
    }
    return length;
}

bool fragmentedDurationMs(int fd, int64_t fileSize, int64_t *durationMs)
{
    bool complete = false;
    const std::vector<Box> boxes = topLevelBoxes(fd, fileSize, &complete);
    if (!complete)
        return false;
    const Box *moov = nullptr;
    const Box *firstFragment = nullptr;
    const Box *lastFragment = nullptr;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const bool isMoof = memcmp(boxes[i].type, "moof", 4) == 0;
        if (memcmp(boxes[i].type, "moov", 4) == 0) {
            moov = &boxes[i];
        } else if (isMoof) {
            // Every fragment header has its media data right behind it.
            if (i + 1 >= boxes.size() || memcmp(boxes[i + 1].type, "mdat", 4) != 0)
                return false;
            if (!firstFragment)
                firstFragment = &boxes[i];
            lastFragment = &boxes[i];
        }
    }
    if (!moov || !firstFragment)
        return false;
    std::vector<uint8_t> payload;
    std::map<uint32_t, Track> tracks;
    if (!readBox(fd, *moov, &payload) || !parseMovie(payload, &tracks))
        return false;
    int64_t startMs = 0;
    int64_t endMs = 0;
    int64_t unused = 0;
    if (!readBox(fd, *firstFragment, &payload)
        || !parseFragment(payload, tracks, &startMs, &unused))
        return false;
    if (!readBox(fd, *lastFragment, &payload) || !parseFragment(payload, tracks, &unused, &endMs))
        return false;
    *durationMs = std::max<int64_t>(0, endMs - startMs);
    return true;
}

} // namespace zentrik::record
