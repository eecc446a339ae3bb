// What a typed warrant code (銘柄コード) may be, and when two codes are the same. A code is an
// identifier the user types or pastes ("1234", "A1234"): blanks around it are cut, and any
// other text is taken as written except a control character (a line break or a tab would
// split the settings file's line or a pasted row). Codes match when their folded forms are
// equal, so "Ａ１２３４" typed with the input method on finds "a1234". No Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code to store (empty: none), or nothing when the text cannot be a code.
std::optional<std::string> ReadWarrantCode(std::string_view typed);

// The form two codes are compared in; empty for no code.
std::string FoldCode(std::string_view code);
