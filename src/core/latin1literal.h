#pragma once

#include <QLatin1String>

#include <cstddef>

// A QLatin1String of a string literal, usable in constant expressions. QLatin1String's own
// constructor from a pointer counts the characters with strlen, which standard C++ does not
// allow while compiling; the literal's length is known from its type instead.
template <std::size_t N>
constexpr QLatin1String latin1Literal(const char (&text)[N])
{
    return QLatin1String(text, int(N - 1));
}
