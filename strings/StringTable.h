// The string table's numbers, and its texts without Qt: every text the user reads, by its
// number. The windows take them as QString through LoadResString (Resources.h); the parts
// without Qt (the price table's text form) read them with ResText.
#pragma once

inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDS_PRICE_TABLE = 135;

// The windows' messages (LoadResString).
inline constexpr int IDS_ERROR_CAPTION = 140;
inline constexpr int IDS_VOLATILITY_FAILED = 141;
inline constexpr int IDS_NO_VOLATILITY_NOTE = 142;
inline constexpr int IDS_BOOK_FULL = 143;     // %1: the most warrants a book holds
inline constexpr int IDS_WINDOW_LIMIT = 144;  // %1: the most openings of one kind
inline constexpr int IDS_WEB_ADDRESS_ONLY = 145;
inline constexpr int IDS_NO_PERIOD_TO_SHOW = 146;
inline constexpr int IDS_TABLE_NOT_EVALUATED = 147;
inline constexpr int IDS_TABLE_EXPIRED = 148;   // %1: the days left (negative)
inline constexpr int IDS_FILE_NOT_SAVED = 154;  // %1: what (IDS_WHAT_*), %2: the file, %3: why
inline constexpr int IDS_WHAT_PICTURE = 155;
inline constexpr int IDS_WHAT_CSV_FILE = 156;
inline constexpr int IDS_SETTINGS_LOAD_FAILED = 150;  // %1: the file, %2: the reason
inline constexpr int IDS_SETTINGS_SAVE_FAILED = 151;  // the subject of both save messages
inline constexpr int IDS_CHANGES_NOT_KEPT = 152;
inline constexpr int IDS_QUIT_WITHOUT_SAVING = 153;
inline constexpr int IDS_REASON_NO_PERMISSION = 160;
inline constexpr int IDS_REASON_DISK_FULL = 161;
inline constexpr int IDS_REASON_READ_ONLY = 162;
inline constexpr int IDS_REASON_NO_FOLDER = 163;
inline constexpr int IDS_REASON_FOLDER_IN_THE_WAY = 164;
inline constexpr int IDS_REASON_LINK_LOOP = 165;
inline constexpr int IDS_REASON_NOT_A_FOLDER = 166;
inline constexpr int IDS_REASON_NAME_TOO_LONG = 167;
inline constexpr int IDS_REASON_DEVICE_ERROR = 168;
inline constexpr int IDS_REASON_BUSY = 169;
inline constexpr int IDS_REASON_TOO_MANY_FILES = 170;
inline constexpr int IDS_REASON_OTHER = 171;  // %1: the system's error number
inline constexpr int IDS_RUNNING_NOT_ANSWERING = 172;
inline constexpr int IDS_NO_LOCK_FOLDER = 173;
inline constexpr int IDS_LOCK_FOLDER_DISTRUSTED = 174;  // %1: the folder
inline constexpr int IDS_SEED_LOAD_FAILED = 175;  // %1: the file beside, %2: why, %3: the user's
inline constexpr int IDS_CONFIG_HOME_NOT_A_FOLDER = 176;  // %1: $XDG_CONFIG_HOME, %2: instead
inline constexpr int IDS_BOOK_IN_USE = 189;               // %1: the settings file
// The toolkit's box for a field that does not read as a number.
inline constexpr int IDS_ENTER_NUMBER = 177;
inline constexpr int IDS_REASON_UNKNOWN_ENCODING = 178;
// A message about one field: %1 the field's label, %2 the message.
inline constexpr int IDS_FIELD_MESSAGE = 179;
// The saves through the save dialog: captions, filters, the question before replacing.
inline constexpr int IDS_SAVE_CSV_CAPTION = 180;
inline constexpr int IDS_CSV_FILTER = 181;
inline constexpr int IDS_SAVE_PICTURE_CAPTION = 182;
inline constexpr int IDS_PICTURE_FILTER = 183;
inline constexpr int IDS_REPLACE_EXISTING = 184;  // %1: the file
// The window's undo: the menu entries and what each kind of change is called (%1: the name).
inline constexpr int IDS_UNDO = 190;
inline constexpr int IDS_REDO = 191;
inline constexpr int IDS_CHANGE_ADD = 192;
inline constexpr int IDS_CHANGE_DELETE = 193;
inline constexpr int IDS_CHANGE_MOVE_UP = 194;
inline constexpr int IDS_CHANGE_MOVE_DOWN = 195;
inline constexpr int IDS_CHANGE_EDIT = 196;
inline constexpr int IDS_CHANGE_QUOTES = 700;  // %1: how many warrants
// A date typed that is not taken (the picker's mark; %1 and %2: the first and last date allowed).
inline constexpr int IDS_DATE_NOT_VALID = 610;
inline constexpr int IDS_DATE_OUT_OF_RANGE = 611;
// Shown in the empty list.
inline constexpr int IDS_EMPTY_LIST_HINT = 197;
// The comparison window (銘柄比較).
inline constexpr int IDS_COMPARE = 500;
inline constexpr int IDS_COMPARE_TOTAL = 501;
inline constexpr int IDS_COMPARE_FILTER_HINT = 502;
inline constexpr int IDS_COMPARE_ALL = 503;
inline constexpr int IDS_COMPARE_CALLS = 504;
inline constexpr int IDS_COMPARE_PUTS = 505;
inline constexpr int IDS_COMPARE_COPY = 506;
inline constexpr int IDS_COMPARE_SAVE_CSV = 507;
inline constexpr int IDS_COMPARE_UNREAD_POSITION = 508;  // %1: the column, %2: the file's line
inline constexpr int IDS_COMPARE_FILE_NAME = 509;
// The price table's switch to the position's gain in yen.
inline constexpr int IDS_TABLE_GAIN_YEN = 510;
inline constexpr int IDS_TABLE_GAIN_YEN_TIP = 511;
inline constexpr int IDS_TABLE_LEGEND_YEN = 514;
// 銘柄比較: the 合計 row's count of forecasts (%1), and the scenario above the table.
inline constexpr int IDS_COMPARE_FORECAST_COUNT = 515;
inline constexpr int IDS_COMPARE_SCENARIO_CHANGE = 516;
inline constexpr int IDS_COMPARE_SCENARIO_DATE = 517;
// An edit of 銘柄比較 in the undo menu: %1 the column, %2 the warrant's name.
inline constexpr int IDS_CHANGE_COLUMN = 518;
inline constexpr int IDS_COMPARE_SCENARIO_CHANGE_TIP = 519;
// A typed position out of its range.
inline constexpr int IDS_COMPARE_QUANTITY_RANGE = 512;
inline constexpr int IDS_COMPARE_COST_RANGE = 513;
inline constexpr int IDS_COMPARE_CODE_REFUSED = 730;
// Quotes pasted or read into 銘柄比較, and their preview.
inline constexpr int IDS_QUOTES_PASTE = 701;
inline constexpr int IDS_QUOTES_LOAD_CSV = 702;
inline constexpr int IDS_QUOTES_TITLE = 703;
inline constexpr int IDS_QUOTES_APPLY = 704;
inline constexpr int IDS_QUOTES_CANCEL = 705;
inline constexpr int IDS_QUOTES_HEADER_ROW = 706;
inline constexpr int IDS_QUOTES_SUMMARY = 707;  // %1 changed, %2 unmatched, %3 twice, %4 cells
inline constexpr int IDS_QUOTES_CHANGED = 708;
inline constexpr int IDS_QUOTES_UNCHANGED = 709;
inline constexpr int IDS_QUOTES_UNMATCHED = 710;
inline constexpr int IDS_QUOTES_AMBIGUOUS = 711;
inline constexpr int IDS_QUOTES_REPEATED = 712;
inline constexpr int IDS_QUOTES_NOT_A_VALUE = 713;  // %1: the cell
inline constexpr int IDS_QUOTES_FIELD_NONE = 714;
inline constexpr int IDS_QUOTES_NOTHING = 715;
inline constexpr int IDS_QUOTES_LINE = 716;
inline constexpr int IDS_QUOTES_STATE = 717;
inline constexpr int IDS_QUOTES_WARRANT = 718;
inline constexpr int IDS_QUOTES_READ_FAILED = 719;  // %1: the file
// Unmatched rows of the window's own CSV, added as new warrants.
inline constexpr int IDS_QUOTES_ADD_NEW = 731;  // %1: how many rows
inline constexpr int IDS_QUOTES_NEW_ADDABLE = 732;
inline constexpr int IDS_QUOTES_NEW_ADDED = 733;
inline constexpr int IDS_QUOTES_NEW_TOTAL = 734;
inline constexpr int IDS_QUOTES_NEW_MISSING = 735;     // %1: the column
inline constexpr int IDS_QUOTES_NEW_UNREADABLE = 736;  // %1: the column
inline constexpr int IDS_QUOTES_NOT_ADDED = 737;     // %1: the most warrants a book holds, %2: rows
inline constexpr int IDS_CHANGE_QUOTES_ADDED = 738;  // %1: warrants stored, %2: warrants added
// What a screen reader calls the preview's rows, and a pasted column's box.
inline constexpr int IDS_QUOTES_A11Y_ROWS = 739;
inline constexpr int IDS_QUOTES_A11Y_COLUMN = 740;  // %1: the column's number, %2: its first cell
// The summary with new warrants to add: %1 changed, %2 added, %3 unmatched, %4 twice, %5 cells
inline constexpr int IDS_QUOTES_SUMMARY_ADDED = 741;
// What a screen reader calls 銘柄比較's table.
inline constexpr int IDS_COMPARE_A11Y_TABLE = 742;
// The fields a pasted column can fill, in QuoteField order from コード.
inline constexpr int IDS_QUOTES_FIELD_FIRST = 720;
// One header and one tooltip per column, in CompareColumn order.
inline constexpr int IDS_COMPARE_HEADER_FIRST = 520;
inline constexpr int IDS_COMPARE_TIP_FIRST = 560;
// The quotes history and its window (履歴).
inline constexpr int IDS_HISTORY = 620;
inline constexpr int IDS_HISTORY_FAILED = 621;  // %1: the file, %2: why
inline constexpr int IDS_HISTORY_LOCKED = 622;
inline constexpr int IDS_HISTORY_DAMAGED = 623;
inline constexpr int IDS_HISTORY_CANNOT_OPEN = 624;
inline constexpr int IDS_HISTORY_WRITE_FAILED = 625;
inline constexpr int IDS_HISTORY_TITLE = 626;             // %1: the warrant's name
inline constexpr int IDS_HISTORY_TITLE_PERCENTILE = 627;  // %1: name, %2: IV, %3: percentile
inline constexpr int IDS_HISTORY_TITLE_VOLATILITY = 628;  // %1: name, %2: IV
inline constexpr int IDS_HISTORY_EMPTY = 629;
inline constexpr int IDS_HISTORY_VOLATILITY = 630;
inline constexpr int IDS_HISTORY_MID = 631;
inline constexpr int IDS_HISTORY_STOCK = 632;
inline constexpr int IDS_HISTORY_GAIN = 633;
inline constexpr int IDS_HISTORY_DAY = 634;
inline constexpr int IDS_HISTORY_BID = 635;
inline constexpr int IDS_HISTORY_ASK = 636;
inline constexpr int IDS_HISTORY_FILE_NAME = 637;
inline constexpr int IDS_HISTORY_NO_SOLVE = 638;
// Why a warrant is shown without results (the volatility field's tooltip).
inline constexpr int IDS_REASON_QUOTES_NOT_POSITIVE = 198;
inline constexpr int IDS_REASON_STOCK_PRICE_NOT_POSITIVE = 199;
inline constexpr int IDS_REASON_STRIKE_NOT_POSITIVE = 200;
inline constexpr int IDS_REASON_RATIO_NOT_POSITIVE = 201;
inline constexpr int IDS_REASON_NO_VOLATILITY = 202;
inline constexpr int IDS_REASON_EXPIRED = 215;  // also the box of an asked calculation
// Inputs computed as given but marked in the window: what the mark's tooltip says.
inline constexpr int IDS_MARK_BID_ABOVE_ASK = 216;
inline constexpr int IDS_MARK_FORECAST_BEFORE_TODAY = 217;
inline constexpr int IDS_MARK_FORECAST_AFTER_EXPIRY = 218;
// The unit of each result, the tooltip of its label in the main window.
inline constexpr int IDS_UNIT_VOLATILITY = 203;
inline constexpr int IDS_UNIT_SPREAD = 204;
inline constexpr int IDS_UNIT_EFFECTIVE_GEARING = 205;
inline constexpr int IDS_UNIT_GEARING = 206;
inline constexpr int IDS_UNIT_DELTA = 207;
inline constexpr int IDS_UNIT_THETA = 208;
inline constexpr int IDS_UNIT_VEGA = 209;
inline constexpr int IDS_UNIT_BREAK_EVEN = 210;
inline constexpr int IDS_UNIT_PREMIUM = 211;
inline constexpr int IDS_UNIT_DAYS_LEFT = 212;
inline constexpr int IDS_UNIT_INTRINSIC_VALUE = 213;
inline constexpr int IDS_UNIT_TIME_VALUE = 214;
// Shared by the price table's text form, its window and the graphs.
inline constexpr int IDS_STOCK_PRICE = 300;  // 株価
inline constexpr int IDS_BREAK_EVEN = 301;   // 損益分岐
inline constexpr int IDS_VOLATILITY = 302;
inline constexpr int IDS_TABLE_BY_VOLATILITY = 303;
inline constexpr int IDS_TABLE_BY_DATE = 304;
inline constexpr int IDS_TABLE_VALUE = 305;
inline constexpr int IDS_TABLE_CHANGE = 306;
inline constexpr int IDS_TABLE_MARKS = 307;
inline constexpr int IDS_TABLE_CURRENT = 308;
inline constexpr int IDS_TABLE_VALUATION_DATE = 309;
inline constexpr int IDS_TABLE_AT_DATE = 310;
inline constexpr int IDS_TABLE_MARK_SEPARATOR = 311;  // between two marks of one row
// The price table's window (%1 and %2 of the volatility line: IDS_VOLATILITY and its figure;
// the summary's: kind, share price, volatility, mid quote, break-even share price, days left).
inline constexpr int IDS_TABLE_LEGEND = 320;
inline constexpr int IDS_TABLE_STEP = 321;
inline constexpr int IDS_TABLE_STEP_SUFFIX = 322;
inline constexpr int IDS_TABLE_COPY = 323;
inline constexpr int IDS_TABLE_COPY_TIP = 324;
inline constexpr int IDS_TABLE_SAVE_CSV = 325;
inline constexpr int IDS_TABLE_AT_CURRENT_VOLATILITY = 326;
inline constexpr int IDS_TABLE_SUMMARY = 327;
inline constexpr int IDS_CALL = 328;
inline constexpr int IDS_PUT = 329;
// The charts and the two graphs' series and axes.
inline constexpr int IDS_SERIES_NUMBERED = 340;  // %1: the series' number
inline constexpr int IDS_CHART_SAVE_PICTURE = 341;
inline constexpr int IDS_CHART_COPY_PICTURE = 342;
inline constexpr int IDS_INTRINSIC_VALUE = 343;
inline constexpr int IDS_MODEL_VALUE = 344;
inline constexpr int IDS_BREAK_EVEN_STOCK_PRICE = 345;
inline constexpr int IDS_CURRENT_STOCK_PRICE = 346;
inline constexpr int IDS_WARRANT_PRICE = 347;
inline constexpr int IDS_DATE = 348;
// The program: its name, what it is, where its settings file lies (%1), its options.
inline constexpr int IDS_PROGRAM_NAME = 360;
inline constexpr int IDS_PROGRAM_SUMMARY = 361;
inline constexpr int IDS_SETTINGS_FILE_LINE = 362;
inline constexpr int IDS_OPTION_HELP = 363;
inline constexpr int IDS_OPTION_VERSION = 364;
// The command line's usage (%1: the program's name) and its complaint (%1: the option).
inline constexpr int IDS_USAGE = 370;
inline constexpr int IDS_OPTIONS_TITLE = 371;
inline constexpr int IDS_TOOLKIT_OPTIONS = 372;
inline constexpr int IDS_UNKNOWN_OPTION = 373;
// The help: its menu entry, and the box when no browser can open it (%1: the file's path).
inline constexpr int IDS_HELP_MENU = 375;
inline constexpr int IDS_NO_BROWSER = 376;
inline constexpr int IDS_COPY_PATH = 377;

// What a screen reader is told of controls without a visible label, and of groups.
inline constexpr int IDS_A11Y_NAME_FIELD = 400;
inline constexpr int IDS_A11Y_URL_FIELD = 401;
inline constexpr int IDS_A11Y_FORECAST_DATE = 402;
inline constexpr int IDS_A11Y_KIND_GROUP = 403;
inline constexpr int IDS_A11Y_FORECAST_MODE_GROUP = 404;
inline constexpr int IDS_A11Y_FORECAST_STOCK_PRICE = 405;  // descriptions of the forecast edits
inline constexpr int IDS_A11Y_FORECAST_STOCK_CHANGE = 406;
inline constexpr int IDS_A11Y_FORECAST_PRICE = 407;
inline constexpr int IDS_A11Y_FORECAST_CHANGE = 408;
inline constexpr int IDS_A11Y_LIST = 409;
inline constexpr int IDS_A11Y_GRAPH1 = 410;  // the charts' names
inline constexpr int IDS_A11Y_GRAPH2 = 411;
inline constexpr int IDS_A11Y_CHART_SERIES = 412;  // %1: the series drawn
inline constexpr int IDS_A11Y_CHART_AXES = 413;    // %1-%3: X title and range, %4-%6: Y
inline constexpr int IDS_A11Y_CHART_LEVEL = 414;   // %1: a marker line's series, %2: its level
inline constexpr int IDS_A11Y_CHART_LEVELS = 415;  // %1: the marker lines
inline constexpr int IDS_A11Y_CHART_COPY_HINT = 416;
inline constexpr int IDS_A11Y_LIST_SEPARATOR = 417;
inline constexpr int IDS_A11Y_APP_ICON = 418;
inline constexpr int IDS_A11Y_SETTINGS_FILE = 419;

// The text with the given number (UTF-8); null when there is none.
const char* ResText(int id);
