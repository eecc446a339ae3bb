// The real main window as a user drives it: a CSimulatorDlg on the offscreen platform over a
// settings file in a fresh temporary folder, message boxes answered through the seam and opened
// addresses caught by a URL handler. One fresh window per test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "BrowserStub.h"
#include "DateTimeCtrl.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SimulatorDlg.h"

inline CWarrant SampleWarrant(const char* name, double bid, double ask) {
    CWarrant w;
    w.m_Name = name;
    w.m_PriceL = bid;
    w.m_PriceH = ask;
    w.m_StockPrice = 2500;
    w.m_StrikePrice = 2600;
    w.m_Ratio = 0.1;
    w.m_InterestRate = 0.1;
    w.m_Dividend = 2;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    w.m_Today = FromQDateTime(today);
    w.m_Expiry = FromQDateTime(today.addDays(274));
    w.m_URL = "https://example.jp/w";
    return w;
}

class SimulatorWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Folder.isValid());
        BindSettingsFile(m_Folder.filePath(QStringLiteral("poterima.ini")));
        SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_Messages.push_back(request);
            return m_Answer;
        });
    }

    void TearDown() override {
        m_Window.reset();
        SetMessageBoxHandler({});
    }

    void BindSettingsFile(const QString& path) {
        m_Path = path;
        SetProfileFilePath(path.toStdString());
    }

    // Writes a book to the settings file before the window starts.
    void WriteBook(const std::vector<CWarrant>& warrants, int winX = 1, int winY = 1) {
        auto book = std::make_unique<CWarrantBook>();
        book->Load();
        book->m_WinX = winX;
        book->m_WinY = winY;
        book->m_nWarrant = static_cast<int>(warrants.size());
        for (std::size_t i = 0; i < warrants.size(); ++i) {
            book->m_Warrant[i] = warrants[i];
        }
        ASSERT_TRUE(book->Save().ok);
    }

    void WriteSampleBook(int count = 3) {
        std::vector<CWarrant> warrants;
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < count; ++i) {
            warrants.push_back(SampleWarrant(names[i], 17.5 + i, 18.5 + i));
        }
        WriteBook(warrants);
    }

    void Open() {
        m_Window = std::make_unique<CSimulatorDlg>();
        m_Window->SetLinks({[this] { ++m_HomePageOpened; }, [this] { ++m_IssuerPageOpened; },
                            [this](QWidget* owner) {
                                ++m_AboutShown;
                                EXPECT_EQ(owner, m_Window.get());
                            }});
        m_Window->Create();
        m_Window->show();
        m_Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_Window.get()));
    }

    QByteArray FileBytes() const {
        QFile file(m_Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QLineEdit* Edit(int id) const { return FindControlAs<QLineEdit>(*m_Window, id); }
    QListWidget* List() const { return FindControlAs<QListWidget>(*m_Window, IDC_LIST); }
    QAbstractButton* Button(int id) const { return FindControlAs<QAbstractButton>(*m_Window, id); }
    CWarrant& Slot(int i) { return m_Window->m_Book.m_Warrant[i]; }

    // Replaces a field's text as the user would type it.
    void Type(int id, const QString& text) {
        QLineEdit* edit = Edit(id);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Moves the focus somewhere that stores nothing (the list), as a click elsewhere does.
    void Leave() { List()->setFocus(Qt::MouseFocusReason); }

    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }

    // A radio button must be hit on its indicator.
    void ClickRadio(int id) {
        auto* radio = FindControlAs<QRadioButton>(*m_Window, id);
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        QTest::mouseClick(radio, Qt::LeftButton, {}, indicator.center());
    }

    QTemporaryDir m_Folder;
    QString m_Path;
    std::unique_ptr<CSimulatorDlg> m_Window;
    std::vector<MessageBoxRequest> m_Messages;
    QMessageBox::StandardButton m_Answer = QMessageBox::Ok;
    BrowserStub m_Urls;
    int m_HomePageOpened = 0;
    int m_IssuerPageOpened = 0;
    int m_AboutShown = 0;
};
