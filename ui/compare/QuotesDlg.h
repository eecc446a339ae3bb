// The preview of pasted or read quotes (気配の取り込み, dialog template 137): which pasted column
// fills which field (guessed, changeable), every change per warrant as old → new in colour, the
// cells that hold no value and are skipped, and the rows that match no warrant or more than one.
// The window's own CSV's unmatched rows can be added as new warrants (a box, off at first). Nothing
// is stored while it is open; 適用 hands the records to store and the warrants to add to its
// caller, キャンセル and Esc hand none.
#pragma once

#include <QDialog>
#include <span>
#include <utility>
#include <vector>

#include "QuoteMatch.h"

class QCheckBox;
class QColor;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class CQuotesDlg : public QDialog {
    Q_OBJECT
  public:
    // cells: the table read from the clipboard or a file; book: the warrants as stored; today:
    // the 計算日 of the rows when no column gives one.
    CQuotesDlg(QuoteCells cells, std::span<const CWarrant> book, CTime today,
               QWidget* parent = nullptr);

    // The records 適用 stores: each changed warrant's slot and its record with the quotes.
    std::vector<std::pair<int, CWarrant>> Records() const;
    // The warrants 適用 adds, in row order: none unless the box is checked.
    std::vector<NewWarrant> NewWarrants() const;
    const QuotePlan& Plan() const { return m_Plan; }
    const QuoteLayout& Layout() const { return m_Layout; }
    // A column's field, as its box chooses it (another column holding it gives it up).
    void SetColumnField(int column, QuoteField field);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The template's one control: the column boxes, the rows, the summary, the buttons.
    QWidget* MakeContent(QWidget* parent);
    QWidget* MakeMapping(QWidget* parent);
    void Replan();
    void FillPreview();
    void FillRow(int line, const PastedRow& row);
    void FillUnmatchedRow(int line, const PastedRow& row);
    void PutItem(int line, int column, const QString& text, const QColor& color = {});
    QColor ChangedColor() const;
    QColor QuietColor() const;
    QString RowCellsText(const PastedRow& row) const;
    void ShowSummary();
    void UpdateApply();

    QuoteCells m_Cells;
    std::span<const CWarrant> m_Book;
    QuoteContext m_Context;
    QuoteLayout m_Layout;
    QuotePlan m_Plan;
    QWidget* m_Content = nullptr;
    std::vector<QComboBox*> m_Fields;
    QCheckBox* m_Header = nullptr;
    QTableWidget* m_Preview = nullptr;
    QLabel* m_Summary = nullptr;
    QCheckBox* m_AddNew = nullptr;
    QPushButton* m_Apply = nullptr;
};

// A 計算日 cell read as the date pickers read a typed date, at local midnight.
std::optional<CTime> ReadQuoteDate(std::string_view cell);
