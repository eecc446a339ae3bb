// A test's expected file text, written with "\n", in the line ends of a file the program makes
// anew.
#pragma once

#include <QByteArray>

#include "NewFileEol.h"

inline QByteArray InNewFileLineEnds(QByteArray text) {
    return text.replace("\n", NEW_FILE_EOL);
}
