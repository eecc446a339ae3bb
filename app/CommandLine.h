// The command line: --help and --version print to standard output and end the program before
// anything else happens (no display, no lock, no settings file); an option neither the
// program's nor the toolkit's is named on standard error with the usage, and the program ends
// with status 2 without a window. The texts are in Japanese under a Japanese locale, in English
// otherwise. Every other argument is left to the toolkit, and the program starts as usual.
#pragma once

#include <optional>

// The exit status when the program is to end at once; nothing when it is to start.
std::optional<int> HandleCommandLine(int argc, char** argv);
