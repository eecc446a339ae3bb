// The program's UTF-8 texts and paths at the boundary of the wide-character Win32 functions.
// Paths inside the program use "/" (as Qt's do); Windows takes either separator.
#pragma once

#include <string>
#include <string_view>

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);
// A path the system gave (with "\"), in the program's form (with "/").
std::string ProgramPathOf(std::wstring_view systemPath);
