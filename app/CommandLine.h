// The command line: --help and --version print to standard output and end the program before
// anything else happens (no display, no lock, no settings file). Every other argument is left
// to the toolkit, and the program starts as usual.
#pragma once

// True when the program is to end at once (help or version printed).
bool HandleInformationalOptions(int argc, char** argv);
