// The program's two fixed web links: its own help page (the "home page", a file that comes
// with the executable) and an issuer's covered-warrant search page. Both open in the user's
// browser; whether a page really opens is not examined. Optional keys "HomePage" and
// "IssuerSearchPage" in section "Links" of the settings file replace the built-in addresses;
// they are only read, and only absolute http/https addresses are taken from them.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The home page opens in the browser; when the home page is the help file and the system has
// no browser to open it, a box gives the file's path instead (with a button that copies it).
void OpenHomePage();
void OpenIssuerSearchPage();

// The addresses the two commands open: the settings file's override when it is acceptable,
// else the built-in value.
QUrl HomePageAddress();
QUrl IssuerSearchPageAddress();

// The help page beside the running executable, as a file: address.
QUrl HelpPageAddress();
// Whether the system can open a web page: a $BROWSER, or a default handler for HTML that
// xdg-mime names. Tests replace it; an empty function restores the system's.
void SetBrowserCheck(std::function<bool()> check);

// Where the help page lies for an executable in the given folder: help/ beside it, else
// share/poterima/help/ of the prefix it is installed in.
QString HelpPagePathIn(const QString& executableFolder);
