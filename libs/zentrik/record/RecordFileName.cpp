/*
 * Turns a provider's answer or a clock time into a file name inside a record folder, and creates
 * the file so no existing one is overwritten. cleanFileName and withMp4Suffix shape the name,
 * makeFolders prepares the folder, and createUniqueFile reserves the name on disk with an
 * exclusive create.
 */
#include "RecordFileName.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrik::record {

std::string cleanFileName(const std::string &raw)
{
    std::string name = raw.substr(0, raw.find('\0'));
    for (char &c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
            c = '_';
    }
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // first is not npos here, so the last non-blank exists too: "  a b  " gives first 2, last 4,
    // length 3, "a b".
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (name == "." || name == "..")
        return {};
    return name;
}

std::string withMp4Suffix(const std::string &name)
{
    if (name.size() >= 4) {
        std::string tail = name.substr(name.size() - 4);
        for (char &c : tail)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ".mp4")
            return name;
    }
    return name + ".mp4";
}

std::string defaultFileName(int64_t epochMs, bool withAudio, int stream)
{
    // Only hour, minute and second go into the name, so files from the same second on different
    // days collide; createUniqueFile then adds a number.
    const time_t seconds = time_t(epochMs / 1000);
    struct tm local = {};
    localtime_r(&seconds, &local);
    char text[64] = {};
    snprintf(text,
             sizeof text,
             "%02d%02d%02d-%s-%d.mp4",
             local.tm_hour,
             local.tm_min,
             local.tm_sec,
             withAudio ? "av" : "vv",
             stream);
    return text;
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string createUniqueFile(const std::string &folder, const std::string &name)
{
    const std::string mp4 = withMp4Suffix(name);
    // withMp4Suffix leaves the suffix's case as given, so "A.MP4" next tries "A-1.MP4".
    const std::string stem = mp4.substr(0, mp4.size() - 4);
    const std::string suffix = mp4.substr(mp4.size() - 4);
    for (int n = 0; n < 1000; ++n) {
        const std::string candidate
                = joinPath(folder, n == 0 ? mp4 : stem + "-" + std::to_string(n) + suffix);
        // O_EXCL checks for and creates the file in one step. The empty file is closed at once;
        // its path holds the name. Any error other than EEXIST, or 1000 taken names, gives up.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool makeFolders(const std::string &folder)
{
    if (folder.empty())
        return false;
    std::string path;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading '/', so "/a/b" makes "/a", then "/a/b" once find
        // returns npos.
        pos = folder.find('/', pos + 1);
        path = folder.substr(0, pos);
        if (path.empty())
            continue;
        // EEXIST also passes for a file that is not a folder, so the stat below decides.
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info = {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace zentrik::record
