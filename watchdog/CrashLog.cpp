/*
 * Appends one time-stamped line to the crash log in the working folder for each call whose level
 * is at most g_logLevel. The message is formatted into a 200-byte buffer, then prefixed with the
 * local date and time into a second 200-byte buffer. When the file cannot be opened, a notice goes
 * to standard output instead.
 */
#include "watchdog/CrashLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

const int g_logLevel = 0;
const char *const kCrashLogName = "Kcrash.txt";

namespace {
constexpr int kLineBytes = 200; // holds 199 characters and the terminator
}

void writeCrashLog(int level, const char *format, ...)
{
    // vsnprintf truncates a message longer than 199 characters. The "yyyy/MM/dd hh:mm:ss " prefix
    // then takes 20 of the line's 199, so at most 179 message characters reach the file, and a cut
    // line loses its line feed.
    char message[kLineBytes] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    // localtime_r fills the caller's own std::tm rather than a shared static one.
    localtime_r(&now, &local);
    char line[kLineBytes] = {};
    std::snprintf(line,
                  sizeof line,
                  "%02d/%02d/%02d %02d:%02d:%02d %s",
                  local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec,
                  message);

    // The file is opened on every call, also when the line is not written.
    std::FILE *file = std::fopen(kCrashLogName, "a+e");
    if (!file) {
        std::printf("Wendrel Open logCrash.txt failured!\n");
        std::fflush(stdout);
        return;
    }
    // With g_logLevel fixed at 0, only level-0 messages are written; level-1 calls end here
    // without writing.
    if (level <= g_logLevel)
        std::fputs(line, file);
    std::fclose(file);
}
