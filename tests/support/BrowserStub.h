// Stands in for the browser in window tests: while it lives, every http, https and file
// address the program hands to the system is recorded here instead of opened.
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <vector>

class BrowserStub : public QObject {
    Q_OBJECT
  public:
    BrowserStub() {
        for (const char* scheme : kSchemes) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
        }
    }
    ~BrowserStub() override {
        for (const char* scheme : kSchemes) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    std::vector<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

  private:
    static constexpr const char* kSchemes[] = {"http", "https", "file"};
};
