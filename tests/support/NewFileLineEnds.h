// A test's expected file text, written with "\n", in the line ends of a file the program makes
// anew: CRLF on Windows (as its profile functions write them), LF elsewhere.
#pragma once

#include <QByteArray>

inline QByteArray InNewFileLineEnds(QByteArray text) {
#ifdef _WIN32
    return text.replace("\n", "\r\n");
#else
    return text;
#endif
}
