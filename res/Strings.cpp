// The string table: every message the windows show, each written once and used by its number.
#include <algorithm>
#include <iterator>

#include "Resources.h"

namespace {

// One row of the table. The unnamed namespace keeps the type and the table local to this source
// file, so another file can have its own StringEntry without a clash.
struct StringEntry {
    int id;
    // Points at a string literal, which lives as long as the program, so nothing has to free it.
    // LoadResString decodes these bytes as UTF-8, so plain literals must be compiled as UTF-8 or
    // the Japanese comes out garbled.
    const char* text;  // UTF-8
};

// Rows may stand in any order, since the lookup scans them: the 400s come before 190 here. %1 and
// the like are plain characters at this point, and the lookup returns them unfilled.
const StringEntry kStrings[] = {
    {IDS_ABOUTBOX, "バージョン情報"},
    {IDS_PRICE_TABLE, "価格表"},
    {IDS_ERROR_CAPTION, "エラー"},
    {IDS_VOLATILITY_FAILED, "ボラティリティの予測失敗"},
    {IDS_NO_VOLATILITY_NOTE, "気配値に合うボラティリティがないため、グラフを表示できません。"},
    {IDS_BOOK_FULL, "ワラントは %1 件まで登録できます。\nこれ以上は追加できません。"},
    {IDS_WINDOW_LIMIT,
     "この種類のウィンドウは、1回の起動で%1回まで開けます。\n"
     "続けて開くには、プログラムを起動し直してください。"},
    // Broken by hand: the box would wrap the sentence anywhere, even before its "す。".
    {IDS_WEB_ADDRESS_ONLY,
     "開けるのは http:// または https:// で始まる\nウェブページのアドレスだけです。"},
    {IDS_NO_PERIOD_TO_SHOW, "評価日が満期日より後のため、表示する期間がありません。"},
    {IDS_TABLE_NOT_EVALUATED,
     "このワラントは評価できないため、価格表を開けません。\n"
     "買値・売値と原資産価値を確かめてください。"},
    {IDS_TABLE_EXPIRED,
     "このワラントは満期日を過ぎています（残り日数 %1）。\n"
     "満期を過ぎたワラントの価格表はありません。"},
    {IDS_SETTINGS_LOAD_FAILED,
     "設定ファイルを読み込めませんでした。\n%1\n%2\n\n"
     "空の一覧で始めます。このファイルが読めるようになるまで、\n"
     "変更は保存されません。"},
    {IDS_SETTINGS_SAVE_FAILED, "設定ファイルに保存できませんでした"},
    {IDS_CHANGES_NOT_KEPT, "このままでは変更が次回の起動に残りません。"},
    {IDS_QUIT_WITHOUT_SAVING, "保存しないで終了しますか？"},
    {IDS_FILE_NOT_SAVED, "%1を保存できませんでした。\n%2"},
    {IDS_WHAT_PICTURE, "画像"},
    {IDS_WHAT_CSV_FILE, "CSVファイル"},
    {IDS_REASON_NO_PERMISSION, "ファイルが保護されているか、権限がありません。"},
    {IDS_REASON_DISK_FULL, "ディスクの空きが足りません。"},
    {IDS_REASON_READ_ONLY, "読み取り専用のファイルシステムです。"},
    {IDS_REASON_NO_FOLDER, "保存先のフォルダーがありません。"},
    {IDS_REASON_FOLDER_IN_THE_WAY, "同じ名前のフォルダーがあります。"},
    {IDS_REASON_LINK_LOOP, "シンボリックリンクが循環しています。"},
    {IDS_A11Y_NAME_FIELD, "銘柄名"},
    {IDS_A11Y_URL_FIELD, "URL"},
    {IDS_A11Y_FORECAST_DATE, "予測日"},
    {IDS_A11Y_KIND_GROUP, "ワラントの種類"},
    {IDS_A11Y_FORECAST_MODE_GROUP, "収支予測の方法"},
    {IDS_A11Y_FORECAST_STOCK_PRICE, "予測日の原資産価値"},
    {IDS_A11Y_FORECAST_STOCK_CHANGE, "予測日の原資産の騰落率"},
    {IDS_A11Y_FORECAST_PRICE, "予測日のワラント価格"},
    {IDS_A11Y_FORECAST_CHANGE, "予測日のワラントの騰落率"},
    {IDS_A11Y_LIST, "銘柄一覧"},
    {IDS_A11Y_GRAPH1, "グラフ1: 理論価格と株価"},
    {IDS_A11Y_GRAPH2, "グラフ2: 株価と日付"},
    {IDS_A11Y_CHART_SERIES, "系列: %1。"},
    {IDS_A11Y_CHART_AXES, "横軸 %1 %2〜%3、縦軸 %4 %5〜%6。"},
    {IDS_A11Y_CHART_LEVEL, "%1 %2"},
    {IDS_A11Y_CHART_LEVELS, "%1。"},
    {IDS_A11Y_CHART_COPY_HINT, "Ctrl+C でデータをタブ区切りのテキストとしてコピーします。"},
    {IDS_A11Y_LIST_SEPARATOR, "、"},
    {IDS_A11Y_APP_ICON, "ぽてりまシミュレータのアイコン"},
    {IDS_A11Y_SETTINGS_FILE, "設定ファイル"},
    {IDS_UNDO, "元に戻す"},
    {IDS_REDO, "やり直し"},
    {IDS_CHANGE_ADD, "追加「%1」"},
    {IDS_CHANGE_DELETE, "削除「%1」"},
    {IDS_CHANGE_MOVE_UP, "上へ「%1」"},
    {IDS_CHANGE_MOVE_DOWN, "下へ「%1」"},
    {IDS_CHANGE_EDIT, "変更「%1」"},
    {IDS_EMPTY_LIST_HINT, "「追加」で入力中のワラントを登録します"},
};

}  // namespace

// Scans from the top and returns the first row with the number: 190 passes the rows before
// IDS_UNDO and gives "元に戻す".
const char* LoadResStringUtf8(int id) {
    const auto entry = std::find_if(std::begin(kStrings), std::end(kStrings),
                                    [id](const StringEntry& e) { return e.id == id; });
    // The end iterator must be ruled out before entry is read. An unknown number gives "" and not
    // null, so LoadResString can decode the result without a test.
    return entry == std::end(kStrings) ? "" : entry->text;
}

// The decoded text is a QString of its own, so a caller can fill in its placeholders without
// touching the table.
QString LoadResString(int id) {
    return QString::fromUtf8(LoadResStringUtf8(id));
}
