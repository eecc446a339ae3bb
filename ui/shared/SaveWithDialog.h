// Saving a file the user places (a CSV table, a chart picture): the save dialog, the question
// before an existing file is replaced, the write through a temporary file beside it, and a box
// that says why a save failed. One helper for every such save.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "FileResult.h"

class QWidget;

struct SaveWithDialogRequest {
    QString caption;        // of the dialog and of the failure box
    QString suggestedPath;  // the folder and name the dialog starts with
    QString filter;         // "CSV (*.csv)"
    QString suffix;         // ".csv": added to a name typed without it
    int what = 0;           // IDS_WHAT_*: what the failure box says was not saved
};

// Asks where, then writes what `contents` returns there. Cancelled (or the owner gone while
// the dialog was open): ok false with ECANCELED, nothing written and no box. A failed write
// leaves the old file as it was and is told in a box, with the reason.
FileResult SaveWithDialog(QWidget* owner, const SaveWithDialogRequest& request,
                          const std::function<std::string()>& contents);

// The failure box's text: what, the path, and the reason in Japanese.
QString SaveFailedText(int what, const QString& path, const FileResult& result);
