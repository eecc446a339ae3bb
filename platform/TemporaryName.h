// The names of a save's temporary files, the same on every platform:
// "<file>.poterima-XXXXXXXX.tmp", eight letters and digits of the system's random numbers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kTemporaryRandomLetters = 8;

// The temporary's path for a file, from random numbers (one per letter).
std::string TemporaryPathFor(const std::string& path,
                             const unsigned char (&random)[kTemporaryRandomLetters]);

// Whether a name in the file's folder has exactly the form of one of its temporaries.
bool IsTemporaryNameOf(std::string_view name, std::string_view fileName);

// The pattern of every temporary of the file, for a search of its folder ("*" for the letters).
std::string TemporaryPattern(const std::string& path);
