/*
 * Builds, recognises and searches for temporary names from one shared set of constants, so the
 * three agree on the form. The functions work on text alone and never touch the disk.
 */
#include "TemporaryName.h"

namespace {

constexpr std::string_view kTemporaryInfix = ".poterima-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

std::string TemporaryPathFor(const std::string& path,
                             const unsigned char (&random)[kTemporaryRandomLetters]) {
    std::string temporary = path;
    temporary.append(kTemporaryInfix);
    for (const unsigned char byte : random) {
        // Byte 75 gives 75 % 62 = 13, the letter D.
        temporary += kLetters[byte % kLetters.size()];
    }
    return temporary.append(kTemporarySuffix);
}

bool IsTemporaryNameOf(std::string_view name, std::string_view fileName) {
    if (!name.starts_with(fileName)) {
        return false;
    }
    name.remove_prefix(fileName.size());
    if (!name.starts_with(kTemporaryInfix) || !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    // The infix and suffix cannot overlap, so both cuts stay within the name.
    name.remove_prefix(kTemporaryInfix.size());
    name.remove_suffix(kTemporarySuffix.size());
    return name.size() == kTemporaryRandomLetters &&
           name.find_first_not_of(kLetters) == std::string::npos;
}

std::string TemporaryPattern(const std::string& path) {
    // Wider than IsTemporaryNameOf, as "*" matches any length and character.
    return path + std::string(kTemporaryInfix) + "*" + std::string(kTemporarySuffix);
}
