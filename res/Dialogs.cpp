// The dialog templates, control by control in tab order, positions and sizes in dialog units.
#include "Resources.h"

namespace {

using K = ControlKind;

// Includes kTabStop, so these edits belong to the first Tab round. The price and percent styles
// add only the unit that may follow the number.
constexpr unsigned kInputEdit = kAlignRight | kBorder | kTabStop;
constexpr unsigned kPriceEdit = kInputEdit | kUnitYen;
constexpr unsigned kPercentEdit = kInputEdit | kUnitPercent;
// Has no kTabStop, so Tab passes over plain results. ForecastEdit adds kTabAfter to this same set
// for fields that can become writable.
constexpr unsigned kResultEdit = kAlignRight | kBorder | kReadOnly;
constexpr unsigned kTextEdit = kBorder | kTabStop;

// Push a label directly before the field it describes, because a screen reader names the field by
// the label ahead of it.
ControlTemplate Label(const char* text, int x, int y, int width, int height = 8) {
    return {kNoControlId, K::Static, text, x, y, width, height, kStyleNone};
}

// The style can be replaced so that a button can opt out of Tab, as 上へ and 下へ do.
ControlTemplate Button(int id, const char* text, int x, int y, int width = 28, int height = 14,
                       unsigned style = kTabStop) {
    return {id, K::PushButton, text, x, y, width, height, style};
}

// A control with a name or description for a screen reader (string table numbers, 0: none).
ControlTemplate Described(ControlTemplate control, int nameId, int descriptionId = 0) {
    // With 0 the pointer stays null, meaning the control has no name of its own. ResText's pointer
    // is stored as it is, and the templates last until the program ends, so the text must too.
    if (nameId != 0) {
        control.accessibleName = ResText(nameId);
    }
    if (descriptionId != 0) {
        control.accessibleDescription = ResText(descriptionId);
    }
    return control;
}

// The first radio button of a group, naming the group.
ControlTemplate FirstRadio(int id, const char* text, int x, int y, int width, int groupNameId) {
    // kTabAfter sits on the first button only and stands for the whole group. The buttons that
    // follow carry kStyleNone and belong to this group until a control with kGroup comes.
    ControlTemplate control{id, K::RadioButton, text, x, y, width, 10, kGroup | kTabAfter};
    control.groupName = ResText(groupNameId);
    return control;
}

// A forecast edit: its label is the mode's radio button; reached by Tab while it is writable.
ControlTemplate ForecastEdit(int id, int x, int y, unsigned style, int radioId, int descriptionId,
                             unsigned unit) {
    // Starts read-only through kResultEdit, so Tab skips it until it is made writable. The style
    // argument adds flags for a single edit, such as kGroup.
    ControlTemplate control{id, K::Edit, "", x, y, 33, 12, kResultEdit | kTabAfter | style | unit};
    control.namedBy = radioId;
    // Name number 0 leaves accessibleName null, since namedBy already points at the radio button
    // that names the edit.
    return Described(control, 0, descriptionId);
}

// A result field of the right-hand group: read-only edit at x 223, its label two units lower.
void AddResult(std::vector<ControlTemplate>& controls, int id, const char* label, int labelWidth,
               int y) {
    // The label starts at x 176 and the edit at 223, so a labelWidth above 47 would run under the
    // edit. For y 30 the label lies at 32 and the edit at 30.
    controls.push_back(Label(label, 176, y + 2, labelWidth));
    controls.push_back({id, K::Edit, "", 223, y, 33, 12, kResultEdit});
}

// The order of the pushes is the Tab order, not the order on screen. Tab takes the kTabStop
// controls first, from the name to the list and 移動, then the kTabAfter ones: the kind group, the
// forecast mode group, the forecast date and the writable forecast edits.
DialogTemplate MainWindow() {
    DialogTemplate t;
    t.id = IDD_SIMULATOR_DIALOG;
    t.caption = ResText(IDS_PROGRAM_NAME);
    t.width = 271;
    t.height = 321;
    t.style = kDlgCaption | kDlgSysMenu | kDlgMinimizeBox | kDlgAppWindow;
    auto& c = t.controls;
    c.push_back(Described({IDC_NAME, K::Edit, "", 76, 4, 85, 14, kTextEdit}, IDS_A11Y_NAME_FIELD));

    c.push_back({kNoControlId, K::GroupBox, "", 76, 19, 85, 181, kStyleNone});
    c.push_back(FirstRadio(IDC_KIND_CALL, "コール", 82, 28, 36, IDS_A11Y_KIND_GROUP));
    c.push_back({IDC_KIND_PUT, K::RadioButton, "プット", 123, 28, 32, 10, kStyleNone});
    c.push_back(Label("ワラント買値", 82, 43, 37));
    // kGroup ends the コール/プット group here. Without it the group would run on to the next control
    // with that flag.
    c.push_back({IDC_PRICE_L, K::Edit, "", 123, 41, 33, 12, kPriceEdit | kGroup});
    c.push_back(Label("ワラント売値", 82, 60, 37));
    c.push_back({IDC_PRICE_H, K::Edit, "", 123, 58, 33, 12, kPriceEdit});
    c.push_back(Label("原資産価値", 82, 77, 35));
    c.push_back({IDC_STOCK_PRICE, K::Edit, "", 123, 75, 33, 12, kPriceEdit});
    c.push_back(Label("行使価格", 82, 94, 28));
    c.push_back({IDC_STRIKE_PRICE, K::Edit, "", 123, 92, 33, 12, kPriceEdit});
    c.push_back(Label("W当り株数", 82, 111, 32));
    // Shares per warrant are a bare number, so this edit accepts neither 円 nor %.
    c.push_back({IDC_RATIO, K::Edit, "", 123, 109, 33, 12, kInputEdit});
    c.push_back(Label("金利 [ % ]", 82, 128, 30));
    c.push_back({IDC_INTEREST_RATE, K::Edit, "", 123, 126, 33, 12, kPercentEdit});
    c.push_back(Label("配当 [ % ]", 82, 145, 30));
    c.push_back({IDC_DIVIDEND, K::Edit, "", 123, 143, 33, 12, kPercentEdit});
    c.push_back(Label("満期日", 82, 164, 22));
    c.push_back({IDC_EXPIRY, K::DatePicker, "", 108, 162, 48, 14, kTabStop});
    c.push_back(Label("計算日", 82, 182, 22));
    c.push_back({IDC_TODAY, K::DatePicker, "", 108, 180, 48, 14, kTabStop});

    c.push_back(Label("ボラティリティ", 80, 207, 40));
    // Volatility stands among the inputs on screen but is a result, hence the read-only style
    // without a Tab stop.
    c.push_back({IDC_VOLATILITY, K::Edit, "", 123, 205, 33, 12, kResultEdit});

    c.push_back({kNoControlId, K::GroupBox, "", 172, 19, 92, 200, kStyleNone});
    // Rows are 17 units apart, from 30 to 200. The last edit ends at 212, inside the frame's lower
    // edge at 219, so another row would need a taller frame.
    AddResult(c, IDC_SPREAD, "スプレッド [%]", 39, 30);
    AddResult(c, IDC_EFFECTIVE_GEARING, "実効ギアリング", 45, 47);
    AddResult(c, IDC_GEARING, "ギアリング", 31, 64);
    AddResult(c, IDC_DELTA, "デルタ [%]", 30, 81);
    AddResult(c, IDC_THETA, "セータ", 19, 98);
    AddResult(c, IDC_VEGA, "ベガ", 14, 115);
    AddResult(c, IDC_BREAK_EVEN, "損益分岐株価", 42, 132);
    AddResult(c, IDC_PREMIUM, "プレミアム [%]", 41, 149);
    AddResult(c, IDC_DAYS_LEFT, "残り日数", 27, 166);
    AddResult(c, IDC_INTRINSIC_VALUE, "本源的価値", 35, 183);
    AddResult(c, IDC_TIME_VALUE, "時間的価値", 35, 200);

    c.push_back({kNoControlId, K::GroupBox, "収支予測", 77, 223, 187, 69, kStyleNone});
    // The four mode buttons are pushed in one run, although each sits beside its own edit on
    // screen, because a kGroup control between them would split the group.
    c.push_back(
        FirstRadio(IDC_MODE_STOCK_PRICE, "原資産", 87, 260, 37, IDS_A11Y_FORECAST_MODE_GROUP));
    c.push_back({IDC_MODE_STOCK_CHANGE, K::RadioButton, "騰落率[%]", 87, 276, 45, 10, kStyleNone});
    c.push_back({IDC_MODE_PRICE, K::RadioButton, "ワラント", 176, 260, 38, 10, kStyleNone});
    c.push_back({IDC_MODE_CHANGE, K::RadioButton, "騰落率[%]", 176, 276, 45, 10, kStyleNone});
    // Lies above the mode buttons but follows them in the table, so Tab reaches it after them. It
    // has no label, so it needs a name of its own.
    c.push_back(Described({IDC_FORECAST_DATE, K::DatePicker, "", 87, 237, 48, 14, kTabAfter},
                          IDS_A11Y_FORECAST_DATE));
    // Only this first edit carries kGroup, which closes the mode group; the other three pass
    // kStyleNone.
    c.push_back(ForecastEdit(IDC_FORECAST_STOCK_PRICE, 134, 257, kGroup, IDC_MODE_STOCK_PRICE,
                             IDS_A11Y_FORECAST_STOCK_PRICE, kUnitYen));
    c.push_back(ForecastEdit(IDC_FORECAST_STOCK_CHANGE, 134, 273, kStyleNone, IDC_MODE_STOCK_CHANGE,
                             IDS_A11Y_FORECAST_STOCK_CHANGE, kUnitPercent));
    c.push_back(ForecastEdit(IDC_FORECAST_PRICE, 223, 257, kStyleNone, IDC_MODE_PRICE,
                             IDS_A11Y_FORECAST_PRICE, kUnitYen));
    c.push_back(ForecastEdit(IDC_FORECAST_CHANGE, 223, 273, kStyleNone, IDC_MODE_CHANGE,
                             IDS_A11Y_FORECAST_CHANGE, kUnitPercent));

    c.push_back(Described({IDC_URL, K::Edit, "", 75, 302, 156, 12, kTextEdit}, IDS_A11Y_URL_FIELD));
    c.push_back(Button(IDC_CALCULATE, "計算", 171, 4));
    c.push_back(Button(IDC_GRAPH1, "グラフ1", 203, 4));
    c.push_back(Button(IDC_GRAPH2, "グラフ2", 236, 4));
    c.push_back(Button(IDC_ADD, "追加", 7, 4));
    c.push_back(Button(IDC_DELETE, "削除", 41, 4));
    c.push_back(
        Described({IDC_LIST, K::ListView, "", 7, 21, 62, 271, kBorder | kTabStop | kSingleSel},
                  IDS_A11Y_LIST));
    c.push_back(Button(IDC_OPEN_URL, "移動", 235, 300, 29));
    // 上へ and 下へ are not Tab stops, so Tab goes from 移動 straight to the kTabAfter controls.
    c.push_back(Button(IDC_MOVE_UP, "上へ", 7, 300, 28, 14, kStyleNone));
    c.push_back(Button(IDC_MOVE_DOWN, "下へ", 41, 300, 28, 14, kStyleNone));
    return t;
}

DialogTemplate AboutBox() {
    DialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = ResText(IDS_ABOUTBOX);
    t.width = 173;
    t.height = 35;
    t.style = kDlgCaption | kDlgSysMenu;
    // The icon has neither id nor label, so its name for a screen reader is given here. HPへ is the
    // only Tab stop. Its id equals IDC_NAME of the main window, so a control number means
    // something only together with its dialog.
    t.controls = {
        Described({kNoControlId, K::Icon, "", 7, 6, 20, 20, kStyleNone}, IDS_A11Y_APP_ICON),
        {kNoControlId, K::Static, "ぽてりま シミュレータ Ver. 0.61", 29, 6, 94, 8, kStyleNone},
        {kNoControlId, K::Static, "カバードワラント価格計算", 29, 20, 74, 8, kStyleNone},
        {IDC_ABOUT_HOME_PAGE, K::PushButton, "HPへ", 129, 6, 37, 22, kTabStop},
    };
    return t;
}

// The two graph windows: one chart control filling the client area.
DialogTemplate GraphWindow(int id, int chartWidth) {
    // Also the starting point for the price table, comparison and 履歴 windows, so a change to the
    // style or font here reaches them too.
    DialogTemplate t;
    t.id = id;
    t.caption = "グラフ";
    t.width = 211;
    t.height = 225;
    t.style = kDlgCaption | kDlgSysMenu | kDlgSizingBorder | kDlgMinimizeBox | kDlgMaximizeBox |
              kDlgAppWindow;
    t.controls = {{IDC_CHART, K::Custom, "", 0, 0, chartWidth, 225, kTabStop}};
    return t;
}

// The price table: like the graph windows, one control (the tabs) filling the client area.
DialogTemplate PriceTableWindow() {
    // Keeps the id, style and font from GraphWindow; caption, size and controls are replaced
    // below.
    DialogTemplate t = GraphWindow(IDD_PRICE_TABLE, 400);
    t.caption = ResText(IDS_PRICE_TABLE);
    t.width = 400;
    t.height = 360;
    // Assigning the list, rather than adding to it, drops the chart that GraphWindow put there.
    // The size repeats t.width and t.height and must change with them.
    t.controls = {{IDC_TABLE_CONTENT, K::Custom, "", 0, 0, 400, 360, kTabStop}};
    return t;
}

// The comparison window: one control (filter row, table, buttons) filling the client area.
DialogTemplate CompareWindow() {
    DialogTemplate t = GraphWindow(IDD_COMPARE, 560);
    t.caption = ResText(IDS_COMPARE);
    t.width = 560;
    t.height = 300;
    // A frame for the window's controls: no Tab stop of its own.
    t.controls = {{IDC_COMPARE_CONTENT, K::Custom, "", 0, 0, 560, 300, 0}};
    return t;
}

// The 履歴 window: one control (chart, buttons) filling the client area.
DialogTemplate HistoryWindow() {
    DialogTemplate t = GraphWindow(IDD_HISTORY, 400);
    t.caption = ResText(IDS_HISTORY);
    t.width = 400;
    t.height = 260;
    t.controls = {{IDC_HISTORY_CONTENT, K::Custom, "", 0, 0, 400, 260, kTabStop}};
    return t;
}

// The preview of pasted quotes (気配の取り込み): one control (column boxes, rows, buttons)
// filling the client area, which grows with the window.
DialogTemplate QuotesWindow() {
    // Built from scratch because its style differs: it can be resized, but has no minimize or
    // maximize box and no task-bar entry.
    DialogTemplate t;
    t.id = IDD_QUOTES;
    t.caption = ResText(IDS_QUOTES_TITLE);
    t.width = 540;
    t.height = 300;
    t.style = kDlgCaption | kDlgSysMenu | kDlgSizingBorder;
    t.controls = {{IDC_QUOTES_CONTENT, K::Custom, "", 0, 0, 540, 300, kTabStop}};
    return t;
}

}  // namespace

// The first call builds all the templates, whichever number it asks for, and later calls only pick
// one. They are static, so the returned reference stays valid until the program ends. A new dialog
// needs both a static here and a case below.
const DialogTemplate& LoadDialogTemplate(int id) {
    static const DialogTemplate kMainWindow = MainWindow();
    static const DialogTemplate kAboutBox = AboutBox();
    static const DialogTemplate kValueGraph = GraphWindow(IDD_VALUE_GRAPH, 211);
    // The chart is 210 units wide in a window of 211, one less than in the value graph.
    static const DialogTemplate kPathGraph = GraphWindow(IDD_PATH_GRAPH, 210);
    static const DialogTemplate kPriceTable = PriceTableWindow();
    static const DialogTemplate kCompare = CompareWindow();
    static const DialogTemplate kHistory = HistoryWindow();
    static const DialogTemplate kQuotes = QuotesWindow();
    static const DialogTemplate kNone;
    switch (id) {
        case IDD_SIMULATOR_DIALOG:
            return kMainWindow;
        case IDD_ABOUTBOX:
            return kAboutBox;
        case IDD_VALUE_GRAPH:
            return kValueGraph;
        case IDD_PATH_GRAPH:
            return kPathGraph;
        case IDD_PRICE_TABLE:
            return kPriceTable;
        case IDD_COMPARE:
            return kCompare;
        case IDD_HISTORY:
            return kHistory;
        case IDD_QUOTES:
            return kQuotes;
        default:
            // An unknown number yields a template with id 0 and no controls, so a caller can
            // recognise it by either.
            return kNone;
    }
}
