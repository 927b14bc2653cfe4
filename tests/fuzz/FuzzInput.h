// Takes typed values off the front of a fuzz input (zeros once it is used up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzInput
{
public:
    // A null data pointer is treated as empty input, whatever size says.
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(data ? size : 0)
    {}

    // Copies up to sizeof(T) bytes into a zeroed T. For example, 2 bytes left for a uint32_t fill
    // only its first two bytes and leave the other two zero, and later takes return all zeros.
    template<class T> T take()
    {
        T value{};
        const size_t n = m_size < sizeof value ? m_size : sizeof value;
        if (n > 0)
            std::memcpy(&value, m_data, n);
        m_data += n;
        m_size -= n;
        return value;
    }
    // Returns at most count bytes, fewer once the input runs short, and consumes what it returns.
    std::string takeBytes(size_t count)
    {
        const size_t n = m_size < count ? m_size : count;
        std::string out(reinterpret_cast<const char *>(m_data), n);
        m_data += n;
        m_size -= n;
        return out;
    }
    std::string rest() { return takeBytes(m_size); }
    size_t left() const { return m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
};
