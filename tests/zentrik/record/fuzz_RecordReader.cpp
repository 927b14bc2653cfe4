// Fuzz target: a record file as the local playback and the day search read
// it (cut, damaged or made up): the reader's open, frame reads and seek, the
// quick length from the fragment headers and the readable part of a cut file.
#include "Mp4Boxes.h"
#include "RecordFile.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

using namespace zentrik::record;

namespace {

// One in-memory file, rewritten for every input.
int memoryFile()
{
    static const int fd = memfd_create("record-fuzz", MFD_CLOEXEC);
    return fd;
}

bool fill(int fd, const uint8_t *data, size_t size)
{
    if (fd < 0 || ftruncate(fd, 0) != 0)
        return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    av_log_set_level(
            AV_LOG_QUIET); // the library routes FFmpeg's lines to its host; here nobody listens
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int fd = memoryFile();
    if (!fill(fd, data, size))
        return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    int64_t ms = 0;
    fragmentedDurationMs(fd, int64_t(size), &ms);
    readableLength(fd, int64_t(size));
    RecordReader::durationSeconds(path);

    RecordReader reader;
    MediaDescription media;
    if (reader.open(path, &media) != RecordOk)
        return 0;
    RecordFrame frame;
    int frames = 0;
    while (frames < 2000 && reader.readFrame(&frame) == RecordOk)
        ++frames;
    reader.seek(double(reader.durationMs()) / 2000.0);
    reader.readFrame(&frame);
    reader.positionSeconds();
    return 0;
}
