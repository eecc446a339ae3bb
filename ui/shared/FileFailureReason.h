// Why a file could not be read or written, told in Japanese: the usual causes by name, any
// other by the system's error number (never the system's English text inside a Japanese box).
#pragma once

#include <QString>

#include "FileResult.h"

QString FileFailureReason(const FileResult& result);
