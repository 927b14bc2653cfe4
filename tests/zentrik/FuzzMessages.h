// A fuzz input read as a connection's bytes: every whole message at its
// start, in order, until the framing waits for more or gives up.
#pragma once

#include "zk_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>

template<class Handle> void forEachMessage(const uint8_t *data, size_t size, Handle handle)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    size_t at = 0;
    zkw::Header header;
    std::string body;
    for (;;) {
        size_t used = 0;
        if (zk::readMessage(bytes + at, size - at, header, body, used) != zk::Framing::Message)
            return;
        handle(header, body);
        at += used;
    }
}
