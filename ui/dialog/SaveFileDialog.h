// The file dialog that asks where to save, behind a seam like the message boxes: a handler set
// with SetSaveFileNameHandler receives the request and returns the chosen path ("" for
// cancel), so that window tests answer it without a modal loop.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct SaveFileNameRequest {
    QWidget* owner = nullptr;
    QString caption;
    QString suggestedPath;
    QString filter;      // e.g. "CSV (*.csv)"
    bool opens = false;  // asks for a file to read (AskOpenFileName)
};

using SaveFileNameHandler = std::function<QString(const SaveFileNameRequest&)>;

// The path the user chose, or an empty text when the dialog was cancelled.
QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& suggestedPath,
                        const QString& filter);

// The file the user chose to read, or an empty text; behind the same seam (the request opens).
QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                        const QString& filter);

// Replaces the real dialog (an empty handler restores it).
void SetSaveFileNameHandler(SaveFileNameHandler handler);
