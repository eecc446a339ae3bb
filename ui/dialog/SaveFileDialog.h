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
    QString filter;  // e.g. "CSV (*.csv)"
};

using SaveFileNameHandler = std::function<QString(const SaveFileNameRequest&)>;

// The path the user chose, or an empty text when the dialog was cancelled.
QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& suggestedPath,
                        const QString& filter);

// AskSaveFileName for one kind of file: a name typed without `suffix` (".csv") gets it, and a
// file that already exists under that longer name is asked about here, since the dialog only
// asked about the name as typed. Empty when cancelled, or when the user keeps the old file.
QString AskSaveFileNameWithSuffix(QWidget* owner, const QString& caption,
                                  const QString& suggestedPath, const QString& filter,
                                  const QString& suffix);

// Replaces the real dialog (an empty handler restores it).
void SetSaveFileNameHandler(SaveFileNameHandler handler);
