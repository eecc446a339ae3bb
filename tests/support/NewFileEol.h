// How the lines of a file the program makes anew end: as the platform's own text files do
// (CRLF on Windows, as its profile functions write them; LF elsewhere).
#pragma once

#ifdef _WIN32
#define NEW_FILE_EOL "\r\n"
#else
#define NEW_FILE_EOL "\n"
#endif
