// Which texts the main window hands to the browser: absolute http and https addresses only.
#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The address to open, or an invalid QUrl when the text is not an absolute web address with
// a host (a path, "file:", a command line, an empty field).
QUrl WebAddressFromText(const QString& text);

// Hands the address to the browser, or tells the user which addresses open.
void OpenWebAddress(QWidget* owner, const QString& text);
