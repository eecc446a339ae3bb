// The settings file's text encodings. Inside the program every string is UTF-8; the file is
// CP932 (the original platform's Japanese code page) or, when it starts with a byte-order
// mark, UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class FileEncoding { Cp932, Utf8WithBom };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Bytes of the file's encoding to UTF-8. Never fails: each byte that does not form a valid
// character becomes U+FFFD, and the rest of the text is still converted.
std::string DecodeToUtf8(std::string_view bytes, FileEncoding encoding);

// UTF-8 to CP932, or nothing when the text holds a character CP932 cannot carry unchanged
// (or is not valid UTF-8).
std::optional<std::string> EncodeCp932(std::string_view utf8);

// UTF-8 to the file's encoding, or nothing when that encoding cannot carry the text.
std::optional<std::string> EncodeFromUtf8(std::string_view utf8, FileEncoding encoding);
