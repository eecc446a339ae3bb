/*
 * Cuts the blanks around a typed code, then refuses it if a control character is left inside.
 */
#include "WarrantCode.h"

#include <algorithm>

#include "NameFold.h"
#include "TrimBlanks.h"

std::optional<std::string> ReadWarrantCode(std::string_view typed) {
    const std::string_view code = TrimBlanks(typed, Blanks::Typed);
    const bool control = std::any_of(code.begin(), code.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (control) {
        return std::nullopt;
    }
    return std::string(code);
}

std::string FoldCode(std::string_view code) {
    return FoldForSearch(TrimBlanks(code, Blanks::Typed));
}
