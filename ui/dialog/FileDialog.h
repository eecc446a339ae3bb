// Every file dialog of the program goes through GetSaveFileName, so that tests can answer it
// without a modal loop, as MessageBox.h does for message boxes: a handler set with
// SetSaveFileHandler receives the request and returns the path "chosen".
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct SaveFileRequest {
    QWidget* owner = nullptr;
    QString caption;
    QString suggested;  // the path the dialog starts with
    QString filter;
};

using SaveFileHandler = std::function<QString(const SaveFileRequest&)>;

// The path chosen, or an empty text when the user cancelled. The dialog does not ask about a
// file that exists: the caller asks, once it knows the final name.
QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                        const QString& filter);

// Replaces the real dialog (an empty handler restores it).
void SetSaveFileHandler(SaveFileHandler handler);
