#include "WebLinks.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "MessageBox.h"
#include "ProfileFile.h"
#include "Resources.h"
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

std::function<bool()>& BrowserCheck() {
    static std::function<bool()> check;
    return check;
}

// xdg-open finds no browser exactly when xdg-mime names no handler for HTML and no $BROWSER
// is set; without xdg-mime there is nothing to ask, and the system is left to try.
bool SystemHasBrowser() {
    if (!qEnvironmentVariableIsEmpty("BROWSER")) {
        return true;
    }
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty()) {
        return true;
    }
    QProcess query;
    query.start(mime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    constexpr int kWaitMs = 3000;
    if (!query.waitForFinished(kWaitMs)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    return query.exitCode() != 0 || !query.readAllStandardOutput().trimmed().isEmpty();
}

bool HasBrowser() {
    return BrowserCheck() ? BrowserCheck()() : SystemHasBrowser();
}

// The help file's path, to open by hand, and a button that copies it.
void ShowHelpPagePath(const QUrl& helpPage) {
    const QString path = QDir::toNativeSeparators(helpPage.toLocalFile());
    const QMessageBox::StandardButton answer = ShowMessageBox(
        QApplication::activeWindow(), LoadResString(IDS_NO_BROWSER).arg(path),
        LoadResString(IDS_PROGRAM_NAME), QMessageBox::Information,
        QMessageBox::Ok | QMessageBox::Apply, {{QMessageBox::Apply, LoadResString(IDS_COPY_PATH)}});
    if (answer == QMessageBox::Apply) {
        QApplication::clipboard()->setText(path);
    }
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

void SetBrowserCheck(std::function<bool()> check) {
    BrowserCheck() = std::move(check);
}

void OpenHomePage() {
    const QUrl address = HomePageAddress();
    if (address == HelpPageAddress() && !HasBrowser()) {
        ShowHelpPagePath(address);
        return;
    }
    OpenAddress(address);
}

void OpenIssuerSearchPage() {
    OpenAddress(IssuerSearchPageAddress());
}
