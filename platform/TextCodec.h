// The settings file's text encodings. Inside the program every string is UTF-8; the file is
// CP932 (the Japanese code page of Windows), or UTF-8 or UTF-16LE when it starts with that
// encoding's byte-order mark (Windows' profile functions read and write such a UTF-16LE file as
// a "Unicode" INI file).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class FileEncoding { Cp932, Utf8WithBom, Utf16LeWithBom };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Whether a file starting with these bytes is read by its byte-order mark (or, for UTF-16BE's
// mark, refused): a file without a mark must not start so.
inline bool StartsWithByteOrderMark(std::string_view bytes) {
    return bytes.starts_with(kUtf8Bom) || bytes.starts_with(kUtf16LeBom) ||
           bytes.starts_with(kUtf16BeBom);
}

// Bytes of CP932 or UTF-8 to UTF-8 (a UTF-16LE file's text is held as UTF-8). Never fails: each
// byte that does not form a valid character becomes U+FFFD, and the rest of the text is still
// converted.
std::string DecodeToUtf8(std::string_view bytes, FileEncoding encoding);

// UTF-8 to CP932, or nothing when the text holds a character CP932 cannot carry unchanged
// (or is not valid UTF-8).
std::optional<std::string> EncodeCp932(std::string_view utf8);

// UTF-8 to the file's encoding, or nothing when that encoding cannot carry the text.
std::optional<std::string> EncodeFromUtf8(std::string_view utf8, FileEncoding encoding);

// UTF-16LE bytes (without their mark) to UTF-8, or nothing when they are not UTF-16 (an odd
// byte at the end, a half of a surrogate pair alone).
std::optional<std::string> DecodeUtf16Le(std::string_view bytes);

// UTF-8 to UTF-16LE; a byte that does not form a valid character becomes U+FFFD.
std::string EncodeUtf16Le(std::string_view utf8);
