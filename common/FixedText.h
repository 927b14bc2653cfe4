// Fixed-size text fields of the records the client, its libraries and its
// database share (NUL-terminated, zero-filled): copying into them cut to fit,
// and reading them without running past their end.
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
