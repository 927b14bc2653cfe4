// Recording container of the device library: one file format for the record
// writer, the stream saver, downloads and the local-file readers.
//
// Files are fragmented MP4 written through libavformat (see README.md): the
// stream's own H.264/H.265 packets, AAC audio (G.711 is transcoded to AAC).
// A file cut by a crash plays up to its last complete fragment.
//
// Internal to libzentrik: no Qt, no C API here. The exported ZK_* functions
// map their records to these types.
#ifndef ZENTRIK_RECORD_RECORDFILE_H
#define ZENTRIK_RECORD_RECORDFILE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentrik::record {

// Results: 0 success, negative failure.
enum RecordResult : int {
    RecordOk = 0,
    RecordBadArgument = -1, // null data, unknown codec, missing folder, ...
    RecordNotOpen = -2,     // writer/reader not open (or already closed)
    RecordIoError = -3,     // a file could not be created, written or read
    RecordUnsupported = -4, // media the container cannot take (no parameter sets, ...)
    RecordEnd = -5,         // reader: no more frames
    RecordNoFrames = -6,    // durationSeconds: the file holds no frame
};

// What a stream carries. Codec names are the stream header's texts.
struct MediaDescription
{
    std::string videoCodec; // "H264", "H265"; empty = no video
    int width = 0;
    int height = 0;
    int frameRate = 0;               // frames per second, 0 = unknown
    int keyInterval = 0;             // frames between key frames, 0 = unknown
    std::vector<uint8_t> videoExtra; // parameter sets, Annex-B with start codes

    std::string audioCodec; // "AAC" (ADTS or raw frames), "G711A", "G711U"; empty = no audio
    int sampleRate = 0;
    int sampleBits = 16;
    int channels = 0;

    bool hasVideo() const { return !videoCodec.empty(); }
    bool hasAudio() const { return !audioCodec.empty(); }
};

// Asked for the name of every new file, on the thread that called
// RecordWriter::write (the first frame of a file opens it) — see WriterOptions.
using FileNameProvider = std::function<std::string()>;

struct WriterOptions
{
    std::string folder;  // files go here; created with its parents when missing
    int fileSeconds = 0; // cut to a new file at the first key frame after this length; <= 0: never
    int64_t maxFileBytes
            = 0;    // also cut at the first key frame once a file is this big; <= 0: no limit
    int stream = 0; // stream number (0 main, 1 sub) for names the writer makes itself
    FileNameProvider fileName; // optional; empty or a blank answer: the writer's own name
    // Local wall clock in ms since the epoch, for the writer's own names.
    // Empty: the system clock. Tests pass a fake one.
    std::function<int64_t()> clockMs;
    // Told when a file cannot be created or written (full disk, removed
    // medium, no right to write): the file's path and the system's error
    // text. Once per failure: not again until a file has been written to
    // since. Runs inside write()/close() on the writer's thread.
    std::function<void(const std::string &path, const std::string &error)> onWriteFailure;
    // Told of things worth one log line (a sender clock that jumped), at most
    // once per file. Runs inside write() on the writer's thread.
    std::function<void(const std::string &text)> onNote;
    // The file layer under the container: writes `size` bytes at the file's
    // current end and returns the count written or -errno. Empty: write(2).
    // Tests put a failing one here to play a full disk.
    std::function<long(int fd, const uint8_t *data, size_t size)> writeBytes;
};

struct WriterStats
{
    int64_t framesWritten = 0; // frames handed to the container
    int64_t framesSkipped = 0; // frames dropped on purpose (video before the first key frame, audio
                               // of a writer without audio)
    int64_t filesOpened = 0;
};

// Sender times beyond this (either way, about 31,000 years) are not times.
constexpr int64_t kMaxSenderTimeMs = 1000000000000000LL;

// Writes one stream into files of the container, cutting them by length.
//
// Threads: a writer is used from one thread at a time (the caller serialises
// open/write/close). The file-name provider runs inside write() on that thread.
class RecordWriter
{
public:
    RecordWriter();
    ~RecordWriter(); // closes
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    // Checks the description and prepares the folder. No file exists before
    // the first usable frame arrives.
    int open(const MediaDescription &media, const WriterOptions &options);

    // One frame. Video: one access unit, Annex-B. Audio: AAC (ADTS frames or
    // one raw frame) or G.711 bytes. timestampMs: the sender's clock (ms since
    // the epoch or any other origin); any value is safe: one beyond
    // kMaxSenderTimeMs either way counts as the last good time, and the file's
    // own times stay rising and gap-limited (see README.md). Returns 0 when
    // the frame was taken or skipped on purpose (video before the first key
    // frame of the writer, audio when the description has none).
    int write(bool isVideo, const uint8_t *data, size_t length, bool keyFrame, int64_t timestampMs);

    // Finishes the current file (last frames, fragment and index). Idempotent.
    int close();

    bool isOpen() const;
    std::string currentPath() const;        // the file being written, empty when none
    std::vector<std::string> paths() const; // every file this writer created, oldest first
    WriterStats stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct RecordFrame
{
    bool isVideo = false;
    const uint8_t *data = nullptr; // owned by the reader; valid until the next readFrame or close
    size_t length = 0;
    int64_t timestampMs = 0; // from the file's first frame (0 = first frame)
    int64_t durationMs = 0;  // until the next frame of the same kind
    int frameType = 0;       // 1 video key frame, 0 other video frames and all audio
};

// Reads a container file frame by frame. Video comes out as Annex-B access
// units with parameter sets in front of key frames, AAC as ADTS frames, as a
// live stream delivers them.
//
// Threads: readFrame, seek and position may be called from different threads
// (a reader serialises them); close must not race with the others.
class RecordReader
{
public:
    RecordReader();
    ~RecordReader();
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;

    int open(const std::string &path, MediaDescription *media = nullptr);
    int readFrame(RecordFrame *frame); // 0, RecordEnd at the end, or a failure
    // Moves to the nearest key frame at or before `seconds` from the file's
    // start (negative: the start). Past the last frame: the end.
    int seek(double seconds);
    int
    positionSeconds() const; // time of the last frame read (or of the seek target), whole seconds
    int64_t durationMs() const; // from the first frame to the end of the last one
    void close();
    bool isOpen() const;
    // What the last open left out of the file, for one log line (an audio
    // track its frames cannot be framed for); empty when nothing.
    std::string openNote() const;

    // Length of a file in whole seconds (rounded), RecordNoFrames when it
    // holds no frame, another negative result when it does not open.
    static int durationSeconds(const std::string &path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zentrik::record

#endif
