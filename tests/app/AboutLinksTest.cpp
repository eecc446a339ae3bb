// The About box and the two fixed web links, run headless. The browser is replaced by URL
// handlers that record what the program asks to open; the settings file is a file of the
// test's own in a fresh temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <QtMath>
#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "BrowserStub.h"
#include "MessageBox.h"
#include "ModalDialog.h"
#include "ProfileFile.h"
#include "WebLinks.h"

// The folder the program is built into, where its help page must lie.
#ifndef POTERIMA_APP_DIR
#error "define POTERIMA_APP_DIR as the folder of the built poterima executable"
#endif

namespace {

class LinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Folder.isValid());
        m_SavedProfilePath = GetProfileFilePath();
        SetProfileFilePath((m_Folder.path() + "/poterima.ini").toStdString());
        SetBrowserCheck([] { return true; });  // the stub below is the browser
    }
    void TearDown() override {
        SetBrowserCheck({});
        SetMessageBoxHandler({});
        SetProfileFilePath(m_SavedProfilePath);
    }

    // Binary mode keeps line ends exactly as given, including the "\r\n" some tests write. The
    // temporary stream closes at the end of the statement, so the text is on disk before the
    // program reads it.
    void WriteSettings(const std::string& text) {
        std::ofstream(GetProfileFilePath(), std::ios::binary) << text;
    }

    // The one address opened since the test began; fails the test when there was not one.
    QUrl OnlyOpened() const {
        // Not fatal, as the function returns a value. An empty QUrl stands in when nothing was
        // opened, which avoids calling front() on an empty list.
        EXPECT_EQ(m_Browser.opened.size(), 1u);
        return m_Browser.opened.empty() ? QUrl() : m_Browser.opened.front();
    }

    QTemporaryDir m_Folder;
    std::string m_SavedProfilePath;
    BrowserStub m_Browser;
};

// Built from the folder of the running test program, not from POTERIMA_APP_DIR, because the links
// are resolved inside this process.
QUrl HelpPageBesideThisProgram() {
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/help/index.html");
}

TEST_F(LinksTest, HomePageIsTheHelpPageBesideTheProgramWithoutSettings) {
    OpenHomePage();
    EXPECT_EQ(OnlyOpened(), HelpPageBesideThisProgram());
}

// No browser: xdg-open would only complain on standard error. A box names the help file, and
// its second button copies the path; the web links are still handed to the system.
TEST_F(LinksTest, WithoutABrowserTheHelpPageIsGivenByItsPath) {
    SetBrowserCheck([] { return false; });
    for (const QMessageBox::StandardButton pressed : {QMessageBox::Ok, QMessageBox::Apply}) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        std::vector<MessageBoxRequest> boxes;
        SetMessageBoxHandler([&](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return pressed;
        });
        OpenHomePage();
        ASSERT_EQ(boxes.size(), 1u);
        // In the system's own form (backslashes on Windows), as the user types or pastes it.
        const QString path = QDir::toNativeSeparators(HelpPageBesideThisProgram().toLocalFile());
        EXPECT_TRUE(boxes[0].text.contains(path)) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("ブラウザ")));
        EXPECT_EQ(boxes[0].buttonTexts.value(QMessageBox::Apply), QStringLiteral("パスをコピー"));
        EXPECT_EQ(QApplication::clipboard()->text(),
                  pressed == QMessageBox::Apply ? path : QStringLiteral("before"));
    }
    EXPECT_TRUE(m_Browser.opened.empty());
    // A web address set as the home page goes to the system as before.
    WriteSettings("[Links]\nHomePage=https://example.jp/help\n");
    OpenHomePage();
    EXPECT_EQ(OnlyOpened(), QUrl("https://example.jp/help"));
}

TEST_F(LinksTest, IssuerSearchPageIsTheBuiltInHttpsAddressWithoutSettings) {
    OpenIssuerSearchPage();
    // Only the scheme and the presence of a host are checked, so the built-in address can change
    // without changing this test.
    const QUrl url = OnlyOpened();
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_FALSE(url.host().isEmpty());
}

TEST_F(LinksTest, SettingsWithoutLinksSectionKeepBuiltInAddresses) {
    WriteSettings("[Window]\nWinX=10\n[Warrant]\nnWarrant=0\n");
    OpenHomePage();
    OpenIssuerSearchPage();
    ASSERT_EQ(m_Browser.opened.size(), 2u);
    // The stub keeps the order of the calls: the home page first, then the issuer page.
    EXPECT_EQ(m_Browser.opened[0], HelpPageBesideThisProgram());
    EXPECT_EQ(m_Browser.opened[1], IssuerSearchPageAddress());
    EXPECT_EQ(m_Browser.opened[1].scheme(), "https");
}

struct OverrideCase {
    const char* value;  // what the settings file holds for the key
    bool accepted;      // whether it replaces the built-in address
};

void PrintTo(const OverrideCase& c, std::ostream* out) {
    *out << '"' << c.value << (c.accepted ? "\" accepted" : "\" refused");
}

class LinkOverrideTest : public LinksTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(LinkOverrideTest, OnlyAbsoluteWebAddressesReplaceTheBuiltInOnes) {
    const OverrideCase c = GetParam();
    // Read before the settings are written, while no override can apply. Taken later, it could
    // return the override, and the comparison would prove nothing.
    const QUrl builtInIssuerPage = IssuerSearchPageAddress();
    // The two entries are written differently on purpose of coverage: one key in lower case with
    // blanks around the equals sign, the other in mixed case without them. Both must give the same
    // outcome.
    WriteSettings(std::string("[links]\r\nhomepage = ") + c.value +
                  "\r\nIssuerSearchPage=" + c.value + "\r\n");

    OpenHomePage();
    OpenIssuerSearchPage();

    // A refused value still opens the built-in page, so there are two addresses in every case.
    ASSERT_EQ(m_Browser.opened.size(), 2u) << c.value;
    const QUrl expectedHome = c.accepted ? QUrl(c.value) : HelpPageBesideThisProgram();
    const QUrl expectedIssuer = c.accepted ? QUrl(c.value) : builtInIssuerPage;
    EXPECT_EQ(m_Browser.opened[0], expectedHome) << c.value;
    EXPECT_EQ(m_Browser.opened[1], expectedIssuer) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, LinkOverrideTest,
    ::testing::Values(
        OverrideCase{"https://example.jp/cw/search?q=7203", true},
        OverrideCase{"http://example.jp/", true}, OverrideCase{"HTTPS://Example.JP/Help", true},
        OverrideCase{"file:///etc/passwd", false}, OverrideCase{"help/index.html", false},
        OverrideCase{"/usr/share/doc/index.html", false},
        OverrideCase{"//example.jp/no-scheme", false}, OverrideCase{"https:relative/path", false},
        OverrideCase{"https://", false}, OverrideCase{"javascript:alert(1)", false},
        OverrideCase{"ftp://example.jp/", false}, OverrideCase{"", false}));

// Reads the real help page from the build folder, so the test needs the program's help to be in
// place there before it runs.
TEST(HelpPageTest, LiesBesideTheBuiltProgram) {
    QFile page(HelpPagePathIn(QStringLiteral(POTERIMA_APP_DIR)));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains("ぽてりま シミュレータ"));
    // The page documents the keys and where the book is kept.
    for (const char* word : {"F8", "F9", "F12", "バージョン情報", ".ini", "収支予測"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    }
}

// Walks through the lookup order of HelpPagePathIn in three states: no page at all, a page in the
// share folder only, and a page in both places.
TEST(HelpPageTest, AnInstalledProgramFindsItInTheShareFolderOfItsPrefix) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/poterima/help")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString installed = prefix.filePath(QStringLiteral("share/poterima/help/index.html"));
    // Nothing installed yet: the place beside the program is named, as before.
    EXPECT_EQ(HelpPagePathIn(bin), bin + QStringLiteral("/help/index.html"));
    // The temporary QFile closes at the end of the statement and leaves an empty file. That is
    // enough, since the lookup is expected to go by the file being there and not by its content.
    QFile(installed).open(QIODevice::WriteOnly);
    EXPECT_EQ(HelpPagePathIn(bin), installed);
    // A portable copy's own page beside it wins.
    ASSERT_TRUE(QDir(bin).mkpath(QStringLiteral("help")));
    QFile(bin + QStringLiteral("/help/index.html")).open(QIODevice::WriteOnly);
    EXPECT_EQ(HelpPagePathIn(bin), bin + QStringLiteral("/help/index.html"));
}

// The About box: shown through the modal-dialog seam, so a check acts on it while it is up and
// nothing is left waiting in a modal loop whatever the check finds.
class AboutBoxTest : public LinksTest {
  protected:
    // The handlers capture locals of the test by reference, so the handler is cleared before
    // another test can open a dialog and reach variables that are gone.
    void TearDown() override {
        SetModalDialogHandler({});
        LinksTest::TearDown();
    }

    // Installs a handler, then calls ShowAboutBox, which passes the box to the handler while it is
    // up. The check runs there with the box and its owner, so both references are valid only
    // during the check.
    template <typename Check>
    void RunAboutBox(Check check) {
        QWidget owner;
        owner.show();
        bool checked = false;
        SetModalDialogHandler([&](QDialog& dialog) {
            auto* box = qobject_cast<CAboutDlg*>(&dialog);
            // A fatal failure here leaves only the lambda. checked then stays false, so the
            // expectation after ShowAboutBox fails too.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), box);
            checked = true;
            check(*box, owner);
        });
        ShowAboutBox(&owner);
        // Without this, a test would pass with none of its checks run if the box never reached the
        // handler.
        EXPECT_TRUE(checked);
    }
};

// Labels without text are skipped, which leaves out the one that carries only the icon.
QStringList LabelTexts(const QWidget& box) {
    QStringList texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

TEST_F(AboutBoxTest, ShowsCaptionNameAndVersionAndASecondLine) {
    RunAboutBox([](CAboutDlg& box, QWidget& owner) {
        EXPECT_EQ(box.windowTitle(), "バージョン情報");
        EXPECT_EQ(box.parentWidget(), &owner);
        EXPECT_TRUE(box.isModal());
        EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "a fixed-size box";
        const QStringList texts = LabelTexts(box);
        EXPECT_TRUE(texts.contains("ぽてりま シミュレータ Ver. 0.61"))  // as the window title
            << texts.join('|').toStdString();
        // Exactly two: the name with its version and the second line. The settings path is shown
        // in a text field, so it does not count as a label.
        EXPECT_EQ(texts.size(), 2) << texts.join('|').toStdString();
        auto* home = box.findChild<QPushButton*>("1021");
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->text(), "HPへ");
        const auto labels = box.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return !label->pixmap().isNull();
        })) << "the application icon";
        // The box has no OK button: "HPへ" is its only button.
        EXPECT_EQ(box.findChildren<QPushButton*>().size(), 1);
    });
}

TEST_F(AboutBoxTest, ShowsTheWholePathOfTheSettingsFileInsideTheBox) {
    // A path without blanks, longer than the box is wide: it must wrap inside itself, and the
    // box grow to show every line of it.
    const std::string path = m_Folder.path().toStdString() + "/" + std::string(120, 'x') + ".ini";
    // Set before the box opens, since the box has to show it. The fixture's TearDown restores the
    // earlier path.
    SetProfileFilePath(path);
    RunAboutBox([&path](CAboutDlg& box, QWidget&) {
        auto* shown = box.findChild<QTextEdit*>("settingsFilePath");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->toPlainText(), QString::fromStdString("設定ファイル: " + path));
        EXPECT_TRUE(shown->isReadOnly());
        const QFontMetrics metrics(shown->font());
        // Estimates the lines needed from the pixel width of the path alone, rounded down plus
        // one: a path of 1000 pixels in a viewport of 300 gives 3 + 1 = 4.
        const int lines =
            metrics.horizontalAdvance(QString::fromStdString(path)) / shown->viewport()->width() +
            1;
        // Guards the test itself: if the path fitted on one line, the height checks below would
        // say nothing about wrapping.
        EXPECT_GE(lines, 2);
        EXPECT_GE(shown->height(), lines * metrics.lineSpacing()) << lines << " lines";
        // The document's height is fractional, so it is rounded up. A viewport at least that high
        // shows every line without scrolling.
        EXPECT_GE(shown->viewport()->height(), qCeil(shown->document()->size().height()));
        // One pixel of tolerance, as the document's width is fractional while the viewport's is
        // whole.
        EXPECT_LE(shown->document()->size().width(), shown->viewport()->width() + 1);
        EXPECT_TRUE(box.rect().contains(shown->geometry())) << "inside the box";
    });
}

TEST_F(AboutBoxTest, HomePageButtonOpensTheHomePageAndLeavesTheBoxOpen) {
    RunAboutBox([this](CAboutDlg& box, QWidget&) {
        auto* home = box.findChild<QPushButton*>("1021");
        ASSERT_NE(home, nullptr);
        QTest::mouseClick(home, Qt::LeftButton);
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(OnlyOpened(), HomePageAddress());
    });
}

TEST_F(AboutBoxTest, EnterOnTheButtonDoesNotCloseTheBox) {
    RunAboutBox([this](CAboutDlg& box, QWidget&) {
        // The key goes to the box and not to the button, so the one opened page below shows that
        // Enter reached the button as the default.
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(m_Browser.opened.size(), 1u);
    });
}

TEST_F(AboutBoxTest, EscapeClosesTheBoxWithoutOpeningAPage) {
    RunAboutBox([this](CAboutDlg& box, QWidget&) {
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
        EXPECT_TRUE(m_Browser.opened.empty());
    });
}

TEST_F(AboutBoxTest, CloseRequestClosesTheBox) {
    RunAboutBox([](CAboutDlg& box, QWidget&) {
        box.close();
        EXPECT_FALSE(box.isVisible());
    });
}

TEST_F(AboutBoxTest, WithoutAnOwnerTheActiveWindowOwnsTheBox) {
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QWidget* ownerSeen = nullptr;
    // Installed directly and not through RunAboutBox, which always passes an owner. The handler
    // closes the box itself and keeps the parent pointer only for the comparison.
    SetModalDialogHandler([&](QDialog& box) {
        ownerSeen = box.parentWidget();
        box.close();
    });
    ShowAboutBox(nullptr);
    EXPECT_EQ(ownerSeen, &mainWindow);
}

TEST_F(AboutBoxTest, EachOpeningIsAFreshBoxThatIsGoneAfterwards) {
    QWidget owner;
    int shown = 0;
    SetModalDialogHandler([&](QDialog& box) {
        ++shown;
        box.close();
    });
    ShowAboutBox(&owner);
    // The owner is still alive here, so a box merely hidden and not destroyed would still be found
    // among its children.
    EXPECT_TRUE(owner.findChildren<CAboutDlg*>().isEmpty());
    ShowAboutBox(&owner);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(owner.findChildren<CAboutDlg*>().isEmpty());
}

}  // namespace
