// The comparison window over three warrants (one with a code) with the quotes preview driven as
// the user drives it: Ctrl+V in the table, the window's own CSV saved, edited and read back with
// "CSV読み込み…", the preview's buttons and its box clicked.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <initializer_list>
#include <utility>

#include "CompareWindowFixture.h"
#include "LocalCalendar.h"
#include "QuotesDlg.h"
#include "SaveFileDialog.h"
#include "SheetReading.h"
#include "TextCodec.h"

namespace compare_test {

// Today at local midnight: the 計算日 a paste gives the rows whose quotes change.
inline CTime TodayMidnight() {
    const std::optional<LocalDate> today = LocalDateOf(CTime::GetCurrentTime().GetTime());
    return CTime(*LocalMidnight(today->year, today->month, today->day));
}

class QuotesPaste : public CompareWindow {
  protected:
    std::vector<CWarrant> Book() const override {
        std::vector<CWarrant> book = ThreeWarrants();
        book[2].m_Code = "A5678";
        return book;
    }
    const CWarrant& At(int i) const { return m_Main->m_Book.m_Warrant[i]; }
    CQuotesDlg* Preview() const { return Window()->findChild<CQuotesDlg*>(); }
    void PasteWithCtrlV(const QString& text) {
        QApplication::clipboard()->setText(text);
        View()->setFocus();
        View()->setCurrentIndex(Model()->index(0, 0));
        QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
        LetEventsRun();
    }
    void Press(const QString& button) {
        for (QPushButton* b : Preview()->findChildren<QPushButton*>()) {
            if (b->text() == button) {
                b->click();
                LetEventsRun();
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
    }
    // The window's own CSV as CSV保存… writes it, read into cells.
    PriceSheet SavedCsv() {
        const QString path = m_Dir.filePath("比較");
        SetSaveFileNameHandler([&](const SaveFileNameRequest&) { return path; });
        Window()->OnSaveCsv();
        QFile csv(path + ".csv");
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
        return ReadSheetText(DecodeSheetBytes(csv.readAll().toStdString()));
    }
    // The CSV written back as a spreadsheet saves it (UTF-8, or CP932) and read with
    // "CSV読み込み…".
    void LoadCsv(const PriceSheet& sheet, bool cp932 = false) {
        const QString path = m_Dir.filePath("比較.csv");
        std::string edited = SheetAsCsv(sheet);
        if (cp932) {
            edited = *EncodeCp932(edited.substr(3));
        }
        QFile csv(path);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
        csv.write(edited.data(), qint64(edited.size()));
        csv.close();
        SetSaveFileNameHandler([&](const SaveFileNameRequest& request) {
            EXPECT_TRUE(request.opens);
            return path;
        });
        Window()->findChild<QPushButton*>(QStringLiteral("loadQuotes"))->click();
        LetEventsRun();
    }
    static std::size_t ColumnOf(const PriceSheet& sheet, const char* header) {
        return std::size_t(std::find(sheet[0].begin(), sheet[0].end(), header) - sheet[0].begin());
    }
    // A row to append to the window's own CSV: the given cells under their headers, the rest
    // empty.
    static std::vector<std::string> SheetRow(
        const PriceSheet& sheet, std::initializer_list<std::pair<const char*, const char*>> cells) {
        std::vector<std::string> row(sheet[0].size());
        for (const auto& [header, text] : cells) {
            row[ColumnOf(sheet, header)] = text;
        }
        return row;
    }
    std::vector<CWarrant> Warrants() const {
        return {m_Main->m_Book.m_Warrant, m_Main->m_Book.m_Warrant + m_Main->m_Book.m_nWarrant};
    }
    QCheckBox* AddNewBox() const {
        return Preview()->findChild<QCheckBox*>(QStringLiteral("quotesAddNew"));
    }
    QPushButton* ApplyButton() const {
        for (QPushButton* b : Preview()->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("適用")) {
                return b;
            }
        }
        return nullptr;
    }
    // A click on the box's square, as the user ticks it.
    void Tick(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        LetEventsRun();
    }
};

}  // namespace compare_test
