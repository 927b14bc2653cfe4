// Fixed-size text fields of the records the client, its libraries and its
// database share (NUL-terminated, zero-filled): copying into them cut to fit,
// and reading them without running past their end. And the texts a device
// sends, cut to what their field holds when they are read.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <string>

// Copies at most size - 1 bytes of text, terminates and zero-fills the rest;
// null gives "".
inline void copyToField(char *field, size_t size, const char *text)
{
    if (!field || size == 0)
        return;
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n)
        std::memcpy(field, text, n);
    std::memset(field + n, 0, size - n);
}

template<size_t N> void copyToField(char (&field)[N], const char *text)
{
    copyToField(field, N, text);
}

template<size_t N> void copyToField(char (&field)[N], const std::string &text)
{
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

template<size_t N> void copyToField(char (&field)[N], const QByteArray &text)
{
    const size_t n = size_t(text.size()) < N - 1 ? size_t(text.size()) : N - 1;
    std::memcpy(field, text.constData(), n);
    std::memset(field + n, 0, N - n);
}

// The bytes of a field, up to its first zero or its end.
template<size_t N> std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

inline std::string fieldText(const char *text)
{
    return text ? std::string(text) : std::string();
}

// A field's UTF-8 text.
template<size_t N> QString fieldString(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

// A text a device sends is cut when it is read, before it reaches a record or
// a widget (a widget lays out a text of megabytes for seconds): to its record
// field's size where it has one, any other text that may be shown to
// kDeviceTextChars.
constexpr int kDeviceTextChars = 4096;

// The length of the longest start of size bytes of text that holds at most
// maxBytes and does not end inside a UTF-8 sequence (bytes that are not UTF-8
// are cut anywhere).
inline size_t utf8FitLength(const char *text, size_t size, size_t maxBytes)
{
    if (size <= maxBytes)
        return size;
    for (size_t back = 0; back < 4 && back <= maxBytes; ++back) {
        const auto c = static_cast<unsigned char>(text[maxBytes - back]);
        if ((c & 0xC0) != 0x80) // not a continuation byte
            return back > 0 && c >= 0xC0 ? maxBytes - back : maxBytes;
    }
    return maxBytes;
}

inline std::string fitUtf8(const std::string &text, size_t maxBytes)
{
    return text.substr(0, utf8FitLength(text.data(), text.size(), maxBytes));
}

inline QByteArray fitUtf8(const QByteArray &text, int maxBytes)
{
    return text.left(int(utf8FitLength(text.constData(), size_t(text.size()), size_t(maxBytes))));
}

// At most maxChars UTF-16 units, never half a surrogate pair.
inline QString fitText(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    const int end = maxChars > 0 && text.at(maxChars).isLowSurrogate() ? maxChars - 1 : maxChars;
    return text.left(end);
}
