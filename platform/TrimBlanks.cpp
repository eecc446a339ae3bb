/*
 * Cuts one blank at a time from the start, then from the end, until the helpers report 0 bytes.
 * The result is a view into the caller's buffer, so it must not outlive it.
 */
#include "TrimBlanks.h"

namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

std::string_view AsciiBlanks(Blanks blanks) {
    return blanks == Blanks::SpaceAndTab ? " \t" : " \t\r\n\v\f";
}

// Bytes of the blank at the start (or end) of text; 0 when there is none.
std::size_t BlankAtStart(std::string_view text, Blanks blanks) {
    // The three bytes are matched as a whole, so no other UTF-8 character is split.
    if (blanks == Blanks::Typed && text.starts_with(kIdeographicSpace)) {
        return kIdeographicSpace.size();
    }
    // The bool becomes the byte count, 1 or 0.
    return !text.empty() && AsciiBlanks(blanks).find(text.front()) != std::string_view::npos;
}

std::size_t BlankAtEnd(std::string_view text, Blanks blanks) {
    if (blanks == Blanks::Typed && text.ends_with(kIdeographicSpace)) {
        return kIdeographicSpace.size();
    }
    return !text.empty() && AsciiBlanks(blanks).find(text.back()) != std::string_view::npos;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text, Blanks blanks) {
    while (const std::size_t n = BlankAtStart(text, blanks)) {
        text.remove_prefix(n);
    }
    while (const std::size_t n = BlankAtEnd(text, blanks)) {
        text.remove_suffix(n);
    }
    return text;
}
