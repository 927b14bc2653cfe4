// Names of record files: what the caller's name provider may hand back, the
// writer's own names, and never overwriting an existing file.
#ifndef ZENTRIK_RECORD_RECORDFILENAME_H
#define ZENTRIK_RECORD_RECORDFILENAME_H

#include <cstdint>
#include <string>

namespace zentrik::record {

// A provider's answer made safe as a plain file name inside the folder: cut at
// the first NUL, blanks trimmed, path separators and control characters
// replaced by '_'. Empty when nothing usable is left ("", ".", "..").
std::string cleanFileName(const std::string &raw);

// Appends ".mp4" unless the name already ends with it (any case).
std::string withMp4Suffix(const std::string &name);

// The writer's own name: local time "HHmmss", "-av" (with audio) or "-vv",
// "-" and the stream number, e.g. "083015-av-0.mp4".
std::string defaultFileName(int64_t epochMs, bool withAudio, int stream);

// Creates `folder`/`name` exclusively; when it exists, tries "<stem>-1.mp4",
// "<stem>-2.mp4", ... Returns the path created, empty on failure.
std::string createUniqueFile(const std::string &folder, const std::string &name);

// mkdir -p. True when the folder exists afterwards.
bool makeFolders(const std::string &folder);

std::string joinPath(const std::string &folder, const std::string &name);

} // namespace zentrik::record

#endif
