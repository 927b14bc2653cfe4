// Fuzz target: one datagram answering the LAN search, as the library reads it.
#include "zk_reader.h"

#include <cstdint>
#include <cstring>

namespace {
volatile size_t g_sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SearchDevInfo info;
    bool badRead = false;
    if (zk::readSearchReply(reinterpret_cast<const char *>(data), size, info, badRead)) {
        // Every text field must read as a string within its field.
        g_sink = g_sink + std::strlen(info.serial) + std::strlen(info.type) + std::strlen(info.user)
                 + std::strlen(info.ip) + std::strlen(info.netmask) + std::strlen(info.gateway)
                 + std::strlen(info.dns1) + std::strlen(info.dns2) + std::strlen(info.cloudId)
                 + std::strlen(info.channelName) + std::strlen(info.fsVersion)
                 + std::strlen(info.password) + badRead;
    }
    return 0;
}
