// The program's resources: dialog templates, strings, the accelerator table and the icon,
// with the numbers the windows know them by.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

#include "DialogTemplate.h"
#include "StringTable.h"

// Resource numbers.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_SIMULATOR_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_ACCELERATOR = 131;
inline constexpr int IDD_VALUE_GRAPH = 132;
inline constexpr int IDD_PATH_GRAPH = 133;
inline constexpr int IDD_PRICE_TABLE = 134;
inline constexpr int IDD_COMPARE = 135;
inline constexpr int IDD_HISTORY = 136;
inline constexpr int IDD_QUOTES = 137;

// Controls and commands of the main window (dialog 102).
inline constexpr int IDC_KIND_CALL = 1000;
inline constexpr int IDC_KIND_PUT = 1001;
inline constexpr int IDC_TODAY = 1002;
inline constexpr int IDC_EXPIRY = 1003;
inline constexpr int IDC_VOLATILITY = 1004;
inline constexpr int IDC_FORECAST_DATE = 1005;
inline constexpr int IDC_ADD = 1006;
inline constexpr int IDC_MOVE_UP = 1007;
inline constexpr int IDC_DELETE = 1008;
inline constexpr int IDC_GRAPH2 = 1009;
inline constexpr int IDC_CALCULATE = 1010;
inline constexpr int IDC_OPEN_URL = 1011;
inline constexpr int IDC_PRICE_L = 1012;
inline constexpr int IDC_STOCK_PRICE = 1013;
inline constexpr int IDC_STRIKE_PRICE = 1014;
inline constexpr int IDC_TIME_VALUE = 1015;
inline constexpr int IDC_INTRINSIC_VALUE = 1016;
inline constexpr int IDC_RATIO = 1017;
inline constexpr int IDC_INTEREST_RATE = 1018;
inline constexpr int IDC_MOVE_DOWN = 1019;
inline constexpr int IDC_URL = 1020;
inline constexpr int IDC_NAME = 1021;
inline constexpr int IDC_GRAPH1 = 1022;
inline constexpr int IDC_DIVIDEND = 1023;
inline constexpr int IDC_EFFECTIVE_GEARING = 1024;
inline constexpr int IDC_GEARING = 1025;
inline constexpr int IDC_DELTA = 1026;
inline constexpr int IDC_THETA = 1027;
inline constexpr int IDC_VEGA = 1028;
inline constexpr int IDC_BREAK_EVEN = 1029;
inline constexpr int IDC_DAYS_LEFT = 1030;
inline constexpr int IDC_PREMIUM = 1031;
inline constexpr int IDC_LIST = 1032;
inline constexpr int IDC_FORECAST_STOCK_PRICE = 1033;
inline constexpr int IDC_FORECAST_PRICE = 1034;
inline constexpr int IDC_FORECAST_CHANGE = 1035;
inline constexpr int IDC_FORECAST_STOCK_CHANGE = 1036;
inline constexpr int IDC_SPREAD = 1037;
inline constexpr int IDC_MODE_STOCK_PRICE = 1038;
inline constexpr int IDC_MODE_STOCK_CHANGE = 1039;
inline constexpr int IDC_MODE_PRICE = 1040;
inline constexpr int IDC_MODE_CHANGE = 1041;
inline constexpr int IDC_PRICE_H = 1042;

// Commands that only the accelerator table sends (they share numbers with edit controls).
inline constexpr int ID_OPEN_HOME_PAGE = 1021;
inline constexpr int ID_OPEN_ISSUER_SEARCH_PAGE = 1036;
inline constexpr int ID_CLOSE_CONSUMED = 8;  // Alt+F4 in the table; nothing handles it
// The price table (F7 and the window's context menu).
inline constexpr int ID_PRICE_TABLE = 1043;
// The comparison window (F6 and the window's context menu).
inline constexpr int ID_COMPARE = 1045;
// The 履歴 window of the selected warrant (F4 and the window's context menu).
inline constexpr int ID_HISTORY = 1047;

// About box (dialog 100).
inline constexpr int IDC_ABOUT_HOME_PAGE = 1021;

// The chart control of the graph windows (dialogs 132 and 133).
inline constexpr int IDC_CHART = 1035;

// The price table window (dialog 134): one control holding the tabs, filling the client area.
inline constexpr int IDC_TABLE_CONTENT = 1044;
// The comparison window (dialog 135): likewise one control filling the client area.
inline constexpr int IDC_COMPARE_CONTENT = 1046;
// The 履歴 window (dialog 136): its chart and buttons in one control.
inline constexpr int IDC_HISTORY_CONTENT = 1048;
// The preview of pasted quotes (dialog 137): its column boxes, rows and buttons in one control.
inline constexpr int IDC_QUOTES_CONTENT = 1049;

// System-menu command of the About box entry.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// The dialog template with the given number (100, 102, 132, 133, 134); an empty template
// otherwise.
const DialogTemplate& LoadDialogTemplate(int id);

// The string with the given number; empty when there is none.
QString LoadResString(int id);

// The accelerator table with the given number; empty when there is none.
const std::vector<AcceleratorEntry>& LoadAccelerators(int id);

// The application icon (resource 128), drawn sharp at any size and scale.
QIcon LoadAppIcon();
// The icon's drawing at any size in pixels (the desktop's icon theme wants 16 to 256).
inline QPixmap DrawAppIcon(int size) {
    return LoadAppIcon().pixmap(QSize(size, size), 1.0);
}
