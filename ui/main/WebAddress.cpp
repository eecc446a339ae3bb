/*
 * Parses a text in strict mode, keeps the result only if it is an absolute http or https URL with
 * a host, and then either passes it to the desktop's URL handler or shows an information box.
 */
#include "WebAddress.h"

#include <QDesktopServices>
#include <QWidget>

#include "MessageBox.h"
#include "Resources.h"

QUrl WebAddressFromText(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        return {};
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        return {};
    }
    return url;
}

void OpenWebAddress(QWidget* owner, const QString& text) {
    const QUrl address = WebAddressFromText(text);
    if (!address.isValid()) {
        // The owner must not be null on this path, since its window title becomes the caption.
        ShowMessageBox(owner, LoadResString(IDS_WEB_ADDRESS_ONLY), owner->windowTitle(),
                       QMessageBox::Information);
        return;
    }
    QDesktopServices::openUrl(address);  // whether a page really opens is not looked at
}
