// The form of a warrant name that the comparison window's filter matches on, so that a name
// typed with the input method on or off finds the same warrants: full-width letters, digits,
// signs and the ideographic space become their ASCII forms, half-width katakana (with their
// voiced marks) become full-width katakana, and letters lose their case. No Qt.
#pragma once

#include <string>
#include <string_view>

// The folded form of UTF-8 text. Bytes that are not valid UTF-8 are kept as they are.
std::string FoldForSearch(std::string_view text);

// True when the folded form of `name` holds the folded form of `query`; an empty query
// matches every name.
bool NameMatches(std::string_view name, std::string_view query);
