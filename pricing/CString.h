// The program's text type in the engine and the book: UTF-8 in a std::string.
#pragma once

#include <string>

using CString = std::string;
