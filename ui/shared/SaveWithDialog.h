// Saving a file the user places (a price table as CSV, a chart's picture): the save dialog, the
// question before an existing file is replaced, the write through a temporary file beside it,
// and a box that says why a save failed. One helper for every such save.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "FileResult.h"

class QWidget;

enum class SavedFileKind { Csv, Picture };

// Asks where (starting at `suggestedPath`), then writes what `contents` returns there. A name
// typed without the kind's suffix gets it, and an existing file of that longer name is asked
// about (the dialog only asked about the name as typed). Cancelled, kept, or the owner gone
// while the dialog was open: ok false with ECANCELED, nothing written and no box. A failed
// write leaves the old file as it was and is told in a box, with the reason.
FileResult SaveWithDialog(QWidget* owner, SavedFileKind kind, const QString& suggestedPath,
                          const std::function<std::string()>& contents);

// The failure box's text: what, the path, and the reason in Japanese.
QString SaveFailedText(SavedFileKind kind, const QString& path, const FileResult& result);
