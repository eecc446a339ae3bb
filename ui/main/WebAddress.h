// Which texts the main window hands to the browser: absolute http and https addresses only.
#pragma once

#include <QString>
#include <QUrl>

// The address to open, or an invalid QUrl when the text is not an absolute web address with
// a host (a path, "file:", a command line, an empty field).
QUrl WebAddressFromText(const QString& text);
