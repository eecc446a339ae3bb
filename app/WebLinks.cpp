#include "WebLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "ProfileFile.h"
#include "WebAddress.h"

namespace {

// eワラント証券: the covered warrants on Japanese and foreign shares that its group issues for
// Japanese investors (eワラント, Goldman Sachs' business until 2011), searchable by underlying.
// The settings file can point elsewhere.
const char* const kIssuerSearchPage = "https://www.ewarrant.co.jp/";

// Help page folder and file name, relative to the executable's folder: beside it in the
// build folder and a portable copy, under share/poterima/ in an installed prefix.
const char* const kHelpPageRelativePath = "help/index.html";
const char* const kInstalledHelpPageRelativePath = "../share/poterima/help/index.html";

const char* const kLinksSection = "Links";
const char* const kHomePageKey = "HomePage";
const char* const kIssuerSearchPageKey = "IssuerSearchPage";

// The settings file's value for a link key, empty when the file, section or key is absent.
// Read afresh each time, so an address edited by hand counts without a restart.
QString ReadLinkOverride(const char* key) {
    CProfileDocument settings;
    if (!ReadBoundProfileFile(settings).ok) {
        return {};
    }
    const auto value = settings.GetValue(kLinksSection, key);
    return value ? QString::fromStdString(*value) : QString();
}

// The override when it is an absolute web address, else the built-in address.
QUrl ChooseAddress(const QString& overrideText, const QUrl& builtIn) {
    const QUrl web = WebAddressFromText(overrideText);
    return web.isEmpty() ? builtIn : web;
}

// Hands an address to the system only when it is a web page or the program's own help page.
void OpenAddress(const QUrl& address) {
    if (WebAddressFromText(address.toString()).isEmpty() && address != HelpPageAddress()) {
        return;
    }
    QDesktopServices::openUrl(address);
}

}  // namespace

QString HelpPagePathIn(const QString& executableFolder) {
    const QString beside =
        executableFolder + QLatin1Char('/') + QLatin1String(kHelpPageRelativePath);
    const QString installed = QDir::cleanPath(executableFolder + QLatin1Char('/') +
                                              QLatin1String(kInstalledHelpPageRelativePath));
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
}

QUrl HelpPageAddress() {
    return QUrl::fromLocalFile(HelpPagePathIn(QCoreApplication::applicationDirPath()));
}

QUrl HomePageAddress() {
    return ChooseAddress(ReadLinkOverride(kHomePageKey), HelpPageAddress());
}

QUrl IssuerSearchPageAddress() {
    return ChooseAddress(ReadLinkOverride(kIssuerSearchPageKey),
                         QUrl(QString::fromLatin1(kIssuerSearchPage)));
}

void OpenHomePage() {
    OpenAddress(HomePageAddress());
}

void OpenIssuerSearchPage() {
    OpenAddress(IssuerSearchPageAddress());
}
