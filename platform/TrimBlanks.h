// The one way the program cuts blanks off both ends of a UTF-8 text.
#pragma once

#include <string_view>

enum class Blanks {
    SpaceAndTab,  // the settings file's lines
    Typed,        // a typed name or number: any ASCII white space and the ideographic space U+3000
};

std::string_view TrimBlanks(std::string_view text, Blanks blanks = Blanks::SpaceAndTab);
