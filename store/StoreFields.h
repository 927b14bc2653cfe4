// Helpers between the row records' fixed text fields and bound SQL values.
#pragma once

#include <cstring>
#include <string>

// The bytes of a zero-terminated field (never reading past its end).
template <size_t N>
std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

inline std::string fieldText(const char *text)
{
    return text ? std::string(text) : std::string();
}

// Copies text into a field, cut to fit with its terminating zero; null gives "".
inline void copyToField(char *field, size_t size, const char *text)
{
    if (size == 0)
        return;
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n)
        memcpy(field, text, n);
    field[n] = '\0';
}

template <size_t N>
void copyToField(char (&field)[N], const char *text)
{
    copyToField(field, N, text);
}

template <size_t N>
void copyToField(char (&field)[N], const std::string &text)
{
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    memcpy(field, text.data(), n);
    field[n] = '\0';
}
