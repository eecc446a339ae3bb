// The settings file's encodings on Windows: CP932 through the system's code page 932, UTF-8 and
// UTF-16 by hand. Every conversion behaves as the iconv one of the Linux build: the same bytes
// refused, the same U+FFFD for each byte that forms no character.
#include "TextCodec.h"
#include "Utf8.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD
constexpr UINT kCp932 = 932;

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The character of the strict UTF-8 sequence at `at` and its length; length 0 when none starts
// there (a stray or cut-off byte, an overlong form, a surrogate, beyond U+10FFFF).
struct Utf8Character {
    char32_t value = 0;
    std::size_t length = 0;
};

Utf8Character Utf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0, smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, length};
}

// Valid UTF-8 kept, every other byte one U+FFFD (`lossy`), or nothing at the first such byte.
std::optional<std::string> CheckedUtf8(std::string_view text, bool lossy) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = Utf8At(text, at);
        if (c.length == 0) {
            if (!lossy) {
                return std::nullopt;
            }
            out += kReplacementCharacter;
            ++at;
            continue;
        }
        out.append(text.substr(at, c.length));
        at += c.length;
    }
    return out;
}

std::wstring WideOfValidUtf8(std::string_view utf8) {
    std::wstring wide;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character c = Utf8At(utf8, at);
        at += c.length;
        if (c.value >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((c.value - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((c.value - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(c.value);
        }
    }
    return wide;
}

// UTF-16 code units to UTF-8; nothing at a half of a surrogate pair alone.
std::optional<std::string> Utf8OfWide(const wchar_t* units, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// CP932 bytes to UTF-16 by the system's table, or nothing when a byte forms no character.
std::optional<std::wstring> WideOfCp932(std::string_view bytes) {
    if (bytes.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(bytes.size());
    const int length =
        ::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return wide;
}

bool IsCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Bytes that Windows' table maps to private characters but that CP932 itself (and iconv)
// leaves undefined: 0x80, 0xA0 and 0xFD to 0xFF.
bool IsUndefinedCp932Byte(unsigned char b) {
    return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

// One CP932 character at a time: a byte that forms none costs one byte and one U+FFFD.
std::string DecodeCp932Lossy(std::string_view bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = IsCp932LeadByte(lead) && at + 1 < bytes.size() ? 2 : 1;
        const std::optional<std::wstring> wide =
            IsUndefinedCp932Byte(lead) ? std::nullopt : WideOfCp932(bytes.substr(at, length));
        const std::optional<std::string> utf8 =
            wide ? Utf8OfWide(wide->data(), wide->size()) : std::nullopt;
        if (!utf8 || (length == 1 && IsCp932LeadByte(lead))) {
            out += kReplacementCharacter;
            ++at;
            continue;
        }
        out += *utf8;
        at += length;
    }
    return out;
}

bool HasUndefinedCp932Byte(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (IsCp932LeadByte(b)) {
            ++at;  // its trail byte may be anything the table takes
        } else if (IsUndefinedCp932Byte(b)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> DecodeCp932Strict(std::string_view bytes) {
    if (HasUndefinedCp932Byte(bytes)) {
        return std::nullopt;
    }
    const std::optional<std::wstring> wide = WideOfCp932(bytes);
    return wide ? Utf8OfWide(wide->data(), wide->size()) : std::nullopt;
}

// UTF-16 to CP932 with no best fit: nothing when a character has no CP932 form of its own.
std::optional<std::string> Cp932OfWide(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int length = ::WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                             nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), length,
                          nullptr, &usedDefault);
    return usedDefault ? std::nullopt : std::optional<std::string>(std::move(bytes));
}

}  // namespace

std::string DecodeToUtf8(std::string_view bytes, FileEncoding encoding) {
    // CP932 and UTF-8 agree on ASCII; most values in the file are numbers.
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    if (encoding != FileEncoding::Cp932) {
        return *CheckedUtf8(bytes, /*lossy=*/true);
    }
    if (std::optional<std::string> whole = DecodeCp932Strict(bytes)) {
        return *whole;
    }
    return DecodeCp932Lossy(bytes);
}

std::optional<std::string> EncodeCp932(std::string_view utf8) {
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    if (!CheckedUtf8(utf8, /*lossy=*/false)) {
        return std::nullopt;
    }
    std::optional<std::string> encoded = Cp932OfWide(WideOfValidUtf8(utf8));
    // A character that CP932 holds only as a look-alike would come back changed.
    if (!encoded || DecodeCp932Strict(*encoded) != utf8) {
        return std::nullopt;
    }
    return encoded;
}

std::optional<std::string> EncodeFromUtf8(std::string_view utf8, FileEncoding encoding) {
    if (encoding == FileEncoding::Cp932) {
        return EncodeCp932(utf8);
    }
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    return CheckedUtf8(utf8, /*lossy=*/false);
}

std::optional<std::string> DecodeUtf16Le(std::string_view bytes) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    std::wstring units(bytes.size() / 2, L'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return Utf8OfWide(units.data(), units.size());
}

std::string EncodeUtf16Le(std::string_view utf8) {
    const std::wstring wide = WideOfValidUtf8(*CheckedUtf8(utf8, /*lossy=*/true));
    std::string bytes;
    bytes.reserve(wide.size() * 2);
    for (const wchar_t unit : wide) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}
