// The price table window: for one warrant, its value per warrant over 21 share prices around
// the current one, against five volatilities at a chosen date (tab "株価×ボラティリティ") and
// against dates from the valuation date to the expiry at the implied volatility (tab
// "株価×日付"). The share-price step is a round number the user can change; the table is
// copied (Ctrl+C) as tab-separated text or saved as CSV.
//
// Data path: the main window hands over a copy of the stored warrant; PrepareCopy evaluates it
// (a warrant that cannot be evaluated opens nothing); every change of the step or the date
// recomputes the two tables with the engine (PriceTable.h) and resets their models. An expired
// warrant gets a note instead of the tables. Window frame and placement are the base's, the
// placement remembered in the book's price-table members.
#pragma once

#include "PriceTableModel.h"
#include "Warrant.h"
#include "WarrantWindowDlg.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTableView;
class DateTimeCtrl;

class CPriceTableDlg : public CWarrantWindowDlg {
    Q_OBJECT
  public:
    // book: the main window's, not owned; warrant: the record shown, copied.
    CPriceTableDlg(CWarrantBook* book, const CWarrant& warrant, const QIcon& icon = {});
    ~CPriceTableDlg() override;

    // Recomputes both tables for the step and the date now set.
    void FillTables();
    void OnStepChanged();
    void OnDateChanged();
    // "損益(円)": the cells read the position's gain in yen, or the value again.
    void OnGainSwitched(bool inYen);
    // The table of the tab shown, to the clipboard as tab-separated text.
    void OnCopy();
    // The table of the tab shown, as a CSV file where the user chooses.
    void OnSaveCsv();

    // The parts of the window (null once the window is gone).
    QTableView* View(PriceTableKind kind) const;
    QLabel* Note() const { return m_Note; }
    const PriceTableModel& Model(PriceTableKind kind) const;
    // The kind of the tab shown.
    PriceTableKind ShownKind() const;
    // The sheet of the tab shown, as it is copied and saved.
    PriceSheet ShownSheet() const;

    CWarrant m_WarrantCopy;  // evaluated by PrepareCopy

  protected:
    bool PrepareCopy() override;
    QWidget* CreateContent(QWidget* parent) override;
    void OnContentDestroyed() override;
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* MakeControlsRow(QWidget* parent);
    QWidget* MakeVolatilityTab();
    QWidget* MakeDateTab();
    QTableView* MakeView(PriceTableModel* model, QWidget* parent);
    QString SummaryText() const;
    void FocusCurrentCell();
    bool AskedForStep();
    bool Expired() const;

    PriceTableModel* m_VolatilityModel = nullptr;  // owned by the window object
    PriceTableModel* m_DateModel = nullptr;
    QTabWidget* m_Tabs = nullptr;
    QTableView* m_VolatilityView = nullptr;
    QTableView* m_DateView = nullptr;
    QSpinBox* m_StepBox = nullptr;
    DateTimeCtrl* m_DatePicker = nullptr;
    QLabel* m_DateTabVolatility = nullptr;
    QLabel* m_Note = nullptr;
    QCheckBox* m_GainSwitch = nullptr;  // only for a warrant with a position
};
