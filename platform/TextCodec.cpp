#include "TextCodec.h"

#include <iconv.h>

#include <cerrno>

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// One iconv descriptor per direction, opened once per thread and reset before each use.
class Converter {
  public:
    Converter(const char* to, const char* from) : m_Cd(::iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) {
            ::iconv_close(m_Cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_Cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`. With `lossy`, an invalid or cut-off sequence costs one byte and
    // one U+FFFD; without it, the first such sequence fails the whole conversion.
    std::optional<std::string> Convert(std::string_view in, bool lossy) {
        if (!IsOpen()) {
            return std::nullopt;
        }
        ::iconv(m_Cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 3 / 2 + 8);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = ::iconv(m_Cd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) {
                continue;
            }
            if (!lossy) {
                return std::nullopt;
            }
            out.append(kReplacementCharacter);
            ++inPtr;
            --inLeft;
            ::iconv(m_Cd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

  private:
    iconv_t m_Cd;
};

Converter& Cp932ToUtf8() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}
Converter& Utf8ToCp932() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}
Converter& Utf8Validator() {
    thread_local Converter converter("UTF-8", "UTF-8");
    return converter;
}

Converter& Utf16LeToUtf8() {
    thread_local Converter converter("UTF-8", "UTF-16LE");
    return converter;
}
Converter& Utf8ToUtf16Le() {
    thread_local Converter converter("UTF-16LE", "UTF-8");
    return converter;
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string DecodeToUtf8(std::string_view bytes, FileEncoding encoding) {
    // CP932 and UTF-8 agree on ASCII; most values in the file are numbers.
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    Converter& converter = encoding == FileEncoding::Cp932 ? Cp932ToUtf8() : Utf8Validator();
    return converter.Convert(bytes, /*lossy=*/true).value_or(std::string());
}

std::optional<std::string> EncodeCp932(std::string_view utf8) {
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    std::optional<std::string> encoded = Utf8ToCp932().Convert(utf8, /*lossy=*/false);
    // A character that CP932 holds only as a look-alike would come back changed.
    if (!encoded || Cp932ToUtf8().Convert(*encoded, false) != utf8) {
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
    return Utf8Validator().Convert(utf8, /*lossy=*/false);
}

std::optional<std::string> DecodeUtf16Le(std::string_view bytes) {
    return Utf16LeToUtf8().Convert(bytes, /*lossy=*/false);
}

std::string EncodeUtf16Le(std::string_view utf8) {
    const std::string valid = DecodeToUtf8(utf8, FileEncoding::Utf8WithBom);
    return Utf8ToUtf16Le().Convert(valid, /*lossy=*/false).value_or(std::string());
}
