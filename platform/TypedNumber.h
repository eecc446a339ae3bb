// Numbers as a person types them (the window's fields, cells, lines written by hand into the
// settings file): blanks around, digit grouping, full-width forms. Pure functions, no Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a field's number may carry after it: a price field takes "円", a percent field "%".
enum class NumberUnit {
    None,
    Yen,
    Percent,
};

// Strict reading: blanks, tabs and line breaks (a cell copied from a spreadsheet ends in one)
// may surround one decimal number (optional sign, digits with an optional point, optional
// exponent), and the field's unit may follow it ("2850円", "5 %"). The integer digits may be
// grouped by thousands separators in their proper places ("2,500", "-1,234,567.5"; not "25,00"
// or "2500,"). A zero is accepted only when the text after the leading blanks starts with the
// digit 0, so "", "-0" and ".0" are rejected. Values beyond the range of a double are rejected
// too. With acceptNonFinite, the texts FormatNumber writes for infinities and not-a-number are
// read back as those values (for result fields).
std::optional<double> ParseNumber(std::string_view text, bool acceptNonFinite = false,
                                  NumberUnit unit = NumberUnit::None);

// The text with the full-width forms of the ASCII characters (digits, signs, point, comma,
// letters) and the ideographic space folded to ASCII, U+2212 MINUS SIGN to '-', and a long-vowel
// mark "ー" or "ｰ" at the start of the number (what the minus key gives with the input method
// on) to '-'. Other text is kept as it is.
std::string FoldNumberWidth(std::string_view utf8);

// A number written by hand into a text file, read as a field reads a number (FoldNumberWidth,
// then ParseNumber), the non-finite words the program writes included.
std::optional<double> ReadHandWrittenNumber(std::string_view utf8);
