// The fields the main window shares with the warrant record, in one table: which control shows
// each, how it is exchanged, whether a store copies it into the record, and how a show rounds
// it. DoDataExchange, the store and the show all walk the table, in its order.
//
// Adding a stored field to the window is one row here, its bound member in SimulatorDlg.h and its
// control in the layout (README, "Adding a stored field").
#pragma once

#include <span>
#include <variant>
#include <vector>

#include "CString.h"
#include "CTime.h"
#include "Warrant.h"

class CSimulatorDlg;
class QWidget;

// How the exchange binds a field to its control.
enum class Exchange {
    ByType,  // DDX_Text, DDX_DateTimeCtrl (CTime) or DDX_Radio (int or kind, the group's first
             // button)
    Result,  // a result edit, empty while no volatility fits (CSimulatorDlg::DDX_Result)
};

// What a show puts into the window's member from the evaluated record.
enum class Shown {
    AsStored,        // the record's value as it is
    Rounded,         // RoundForDisplay
    TwoDecimals,     // RoundTo(2)
    PercentRounded,  // a fraction shown in percent, RoundForDisplay
    WholeDays,       // TruncateToWholeDays
};

// Where a field's value lives beyond the window.
enum class Kept {
    Result,    // computed by the evaluation; a store leaves the record's value alone
    InRecord,  // a store copies it into the record; the settings file does not keep it
    InFile,    // a store copies it into the record, and the book's key table keeps it
};

// What leaving the field's control does.
enum class OnFocusLoss {
    Nothing,
    Stores,  // stores the fields, as "計算" does
};

template <class T>
struct Field {
    int id;
    Exchange exchange;
    T CSimulatorDlg::*member;
    T CWarrant::*record;
    Kept kept;
    Shown shown;
    OnFocusLoss focusLoss;
};
using WarrantField =
    std::variant<Field<CString>, Field<double>, Field<CTime>, Field<int>, Field<WarrantKind>>;

// In the order of the window's binding table: the first field that does not read is the one
// reported.
std::span<const WarrantField> WarrantFields();

// The forecast's radio buttons, in ForecastMode order (the group's order in the layout).
std::span<const int> ForecastModeButtons();
// The edit of the figure a forecast mode gives, writable while the mode is chosen; 0 when the
// number is no mode.
int GivenForecastEdit(int mode);

// The controls of field rows that the window's layout does not have (a row added without its
// control in res/Dialogs.cpp): empty when every row has one.
std::vector<int> FieldsWithoutControl(const QWidget& window);

// The controls whose focus loss stores the fields, in table order.
std::vector<int> StoringControls();

// Copies every stored field from the window's members into the record, and the mid quote the
// bid and ask give.
void CopyStoredFields(const CSimulatorDlg& window, CWarrant& record);
// Whether two records hold the same inputs: every stored field but the forecast figures that
// their mode computes (a store keeps them as last shown, so they are no edit of the user's).
bool SameInputs(const CWarrant& a, const CWarrant& b);
// Puts the evaluated record into the window's members, results rounded as shown.
void CopyShownFields(const CWarrant& evaluated, CSimulatorDlg& window);
