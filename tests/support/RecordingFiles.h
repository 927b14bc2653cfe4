// A record file of a test clip as the client's recorder leaves it on disk:
// the clip written through the device library's record writer, its frames
// stamped from a fixed wall-clock start. For the replay suites, which need
// real files in a record folder.
#pragma once

#include "RecordFile.h"
#include "TestClips.h"

#include <QString>

#include <string>

namespace simtest {

// The first frame's wall-clock time in ms since the epoch.
constexpr int64_t kRecordingStartMs = 1700000000000;

// Writes `clipParams`' clip into folder as file `name`; the path of the file
// written, empty when the writer refused it.
inline std::string
writeRecording(const QString &folder, const char *name, const ClipParams &clipParams)
{
    const Clip &clip = testClip(clipParams);
    zentrik::record::RecordWriter writer;
    zentrik::record::WriterOptions options;
    options.folder = folder.toStdString();
    const std::string fileName = name;
    options.fileName = [fileName] { return fileName; };
    if (writer.open(clip.media, options) != 0)
        return {};
    for (const ClipFrame &f : clip.frames) {
        if (writer.write(f.isVideo,
                         f.data.data(),
                         f.data.size(),
                         f.keyFrame,
                         kRecordingStartMs + f.timeMs)
            != 0)
            return {};
    }
    writer.close();
    return writer.paths().empty() ? std::string() : writer.paths().front();
}

// The same with an H.264 and AAC clip of `seconds`.
inline std::string writeRecording(const QString &folder, const char *name, int seconds = 3)
{
    return writeRecording(folder, name, ClipParams{"H264", "AAC", seconds, 25, 25, 16000});
}

} // namespace simtest
