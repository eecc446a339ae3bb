// The string table: every text the user reads, each written once and used by its number. No Qt.
#include <algorithm>
#include <iterator>

#include "StringTable.h"

namespace {

// One row: a number and its text. It is a plain aggregate of constants, so the table is filled in
// before any code runs and can be read even while other static objects are being set up. The
// unnamed namespace keeps both local to this source file.
struct StringEntry {
    // One of the IDS_ numbers. It has to be unique in the table, but neither the compiler nor the
    // lookup checks that: with two rows of the same number, the lower one is never found.
    int id;
    // A string literal, so the pointer stays valid for the whole run and is not to be freed. The
    // bytes are UTF-8 only if the compiler encodes plain literals that way; QString::fromUtf8 in
    // LoadResString relies on it.
    const char* text;  // UTF-8
};

// The rows are not sorted by number (174 follows 184, and the 400s come before 190), so a binary
// search would miss entries. Adjacent literals join with nothing between them: a line breaks only
// at a written \n, and the pieces of IDS_TABLE_LEGEND run on as one line. A placeholder is %
// followed by a digit; a % before anything else is shown as it is. So "%1 %2%（現在）で評価" filled with
// "ボラティリティ" and "35" reads "ボラティリティ 35%（現在）で評価". A reworded text must keep the placeholder numbers
// that StringTable.h lists, though they may change places.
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
    {IDS_FILE_NOT_SAVED, "%1を保存できませんでした。\n%2\n%3"},
    {IDS_WHAT_PICTURE, "画像"},
    {IDS_WHAT_CSV_FILE, "CSVファイル"},
    {IDS_REASON_NO_PERMISSION, "ファイルが保護されているか、権限がありません。"},
    {IDS_REASON_DISK_FULL, "ディスクの空きが足りません。"},
    {IDS_REASON_READ_ONLY, "読み取り専用のファイルシステムです。"},
    {IDS_REASON_NO_FOLDER, "保存先のフォルダーがありません。"},
    {IDS_REASON_FOLDER_IN_THE_WAY, "同じ名前のフォルダーがあります。"},
    {IDS_REASON_LINK_LOOP, "シンボリックリンクが循環しています。"},
    {IDS_REASON_NOT_A_FOLDER, "パスの途中にフォルダーでないファイルがあります。"},
    {IDS_REASON_NAME_TOO_LONG, "ファイル名かパスが長すぎます。"},
    {IDS_REASON_DEVICE_ERROR, "ディスクの読み書きに失敗しました。"},
    {IDS_REASON_BUSY, "ファイルが使用中です。"},
    {IDS_REASON_TOO_MANY_FILES, "開いているファイルが多すぎます。"},
    {IDS_REASON_OTHER, "システムのエラーです（エラー番号 %1）。"},
    {IDS_RUNNING_NOT_ANSWERING,
     "ぽてりま シミュレータは既に起動していますが、応答がありません。\n"
     "起動中のウィンドウを確かめるか、\nそのプログラムを終了してから起動し直してください。"},
    {IDS_NO_LOCK_FOLDER,
     "二重起動を防ぐためのロックを置けるフォルダーがないため、\n起動できません。\n"
     "自分だけが書き込めるフォルダーを\n$XDG_RUNTIME_DIR に指定してください。"},
    {IDS_SEED_LOAD_FAILED,
     "プログラムと同じフォルダーの設定ファイルを読み込めませんでした。\n%1\n%2\n\n"
     "空の一覧で始めます。ワラントを登録するまで、\n次のファイルには何も保存しません。\n%3"},
    {IDS_CONFIG_HOME_NOT_A_FOLDER,
     "XDG_CONFIG_HOME の次のパスはフォルダーではないため、\n使えません。\n%1\n\n"
     "設定は次のファイルに保存します。\n%2"},
    {IDS_SAVE_CSV_CAPTION, "CSVとして保存"},
    {IDS_CSV_FILTER, "CSV (*.csv)"},
    {IDS_SAVE_PICTURE_CAPTION, "画像として保存"},
    {IDS_PICTURE_FILTER, "PNG 画像 (*.png)"},
    {IDS_REPLACE_EXISTING, "%1 は既にあります。\n上書きしますか？"},
    {IDS_LOCK_FOLDER_DISTRUSTED,
     "次のフォルダーは、他のユーザーが作ったか、\n他のユーザーも書き込めるため、\n"
     "二重起動を防ぐロックには使いません。\n%1"},
    {IDS_ENTER_NUMBER, "数値を入力してください。"},
    {IDS_REASON_UNKNOWN_ENCODING,
     "読み取れない文字コードです。\n読めるのは CP932、BOM 付きの UTF-8 と UTF-16LE です。"},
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
    {IDS_A11Y_APP_ICON, "ぽてりま シミュレータのアイコン"},
    {IDS_A11Y_SETTINGS_FILE, "設定ファイル"},
    {IDS_UNDO, "元に戻す"},
    {IDS_REDO, "やり直し"},
    {IDS_CHANGE_ADD, "追加「%1」"},
    {IDS_CHANGE_DELETE, "削除「%1」"},
    {IDS_CHANGE_MOVE_UP, "上へ「%1」"},
    {IDS_CHANGE_MOVE_DOWN, "下へ「%1」"},
    {IDS_CHANGE_EDIT, "変更「%1」"},
    {IDS_UNIT_VOLATILITY, "年率%：理論価格が仲値と等しくなる変動率"},
    {IDS_UNIT_SPREAD, "%：売値に対する売値と買値の差"},
    {IDS_UNIT_EFFECTIVE_GEARING,
     "倍（ギアリング×デルタ）：株価が1%動くとワラントがおよそ何%動くか"},
    {IDS_UNIT_GEARING, "倍：株価÷1株あたりの仲値"},
    {IDS_UNIT_DELTA, "1株あたり・%：株価が1円動くときのワラント価値の変化"},
    {IDS_UNIT_THETA, "1株・1日あたり：1日の経過によるワラント価値の変化（円）"},
    {IDS_UNIT_VEGA,
     "1株・ボラティリティ1%あたり：ボラティリティが1%上がったときのワラント価値の変化（円）"},
    {IDS_UNIT_BREAK_EVEN, "円（1株）：満期に行使して仲値分を取り戻せる株価"},
    {IDS_UNIT_PREMIUM, "%：損益分岐株価が今の株価から離れている割合"},
    {IDS_UNIT_DAYS_LEFT, "日：計算日から満期日まで"},
    {IDS_UNIT_INTRINSIC_VALUE, "1ワラントあたり（円）：いま行使したときの価値"},
    {IDS_UNIT_TIME_VALUE, "1ワラントあたり（円）：仲値−本源的価値"},
    {IDS_EMPTY_LIST_HINT, "「追加」で入力中のワラントを登録します"},
    {IDS_REASON_QUOTES_NOT_POSITIVE, "ワラント買値と売値の平均が0以下のため、計算できません。"},
    {IDS_REASON_STOCK_PRICE_NOT_POSITIVE, "原資産価値が0以下のため、計算できません。"},
    {IDS_REASON_STRIKE_NOT_POSITIVE, "行使価格が0以下のため、計算できません。"},
    {IDS_REASON_RATIO_NOT_POSITIVE, "W当り株数が0以下のため、計算できません。"},
    {IDS_REASON_NO_VOLATILITY,
     "ボラティリティの予測失敗：年0～1000%のどのボラティリティでも、気配値の仲値になりません。"},
    {IDS_STOCK_PRICE, "株価"},
    {IDS_BREAK_EVEN, "損益分岐"},
    {IDS_VOLATILITY, "ボラティリティ"},
    {IDS_TABLE_BY_VOLATILITY, "株価×ボラティリティ"},
    {IDS_TABLE_BY_DATE, "株価×日付"},
    {IDS_TABLE_VALUE, "価格"},
    {IDS_TABLE_CHANGE, "騰落率[%]"},
    {IDS_TABLE_MARKS, "印"},
    {IDS_TABLE_CURRENT, "現在"},
    {IDS_TABLE_VALUATION_DATE, "計算日"},
    {IDS_TABLE_AT_DATE, "評価日"},
    {IDS_TABLE_MARK_SEPARATOR, "・"},
    {IDS_TABLE_LEGEND,
     "騰落率は仲値との比較です（＋は仲値より高く、−は低い）。「現在」は現在の株価・"
     "ボラティリティ・計算日です。下線の欄は、その列で騰落率が0をまたぐ所（赤と青の境）です。"
     "「損益分岐」は、満期日の列で損益分岐株価に達する株価の行です。"},
    {IDS_TABLE_STEP, "株価の刻み"},
    {IDS_TABLE_STEP_SUFFIX, " 円"},
    {IDS_TABLE_COPY, "コピー"},
    {IDS_TABLE_COPY_TIP, "表示中の表をタブ区切りでクリップボードへ (Ctrl+C)"},
    {IDS_TABLE_SAVE_CSV, "CSV保存…"},
    {IDS_TABLE_AT_CURRENT_VOLATILITY, "%1 %2%（現在）で評価"},
    {IDS_TABLE_SUMMARY,
     "%1　原資産価値 %2　ボラティリティ %3%　仲値 %4　損益分岐株価 %5　残り日数 %6"},
    {IDS_CALL, "コール"},
    {IDS_PUT, "プット"},
    {IDS_SERIES_NUMBERED, "系列%1"},
    {IDS_CHART_SAVE_PICTURE, "画像として保存…"},
    {IDS_CHART_COPY_PICTURE, "クリップボードにコピー"},
    {IDS_INTRINSIC_VALUE, "本源的価値"},
    {IDS_MODEL_VALUE, "理論価格"},
    {IDS_BREAK_EVEN_STOCK_PRICE, "損益分岐株価"},
    {IDS_CURRENT_STOCK_PRICE, "現在株価"},
    {IDS_WARRANT_PRICE, "ワラント価格"},
    {IDS_DATE, "日付"},
    {IDS_PROGRAM_NAME, "ぽてりま シミュレータ"},
    {IDS_PROGRAM_SUMMARY, "カバードワラントの価格シミュレータ"},
    {IDS_SETTINGS_FILE_LINE, "設定ファイル: %1"},
    {IDS_OPTION_HELP, "この説明を表示して終了します。"},
    {IDS_OPTION_VERSION, "版を表示して終了します。"},
};

}  // namespace

// Finds the text by a linear scan of kStrings and hands out the table's own pointer, with
// placeholders still unfilled. String numbers are a series apart from the dialog numbers: 135
// gives "価格表" here, while the same number names the comparison window's dialog in Resources.h.
const char* ResText(int id) {
    // Stops at the first row whose number matches; with no match, entry is the end of the array,
    // one past the last row.
    const auto entry = std::find_if(std::begin(kStrings), std::end(kStrings),
                                    [id](const StringEntry& e) { return e.id == id; });
    // The end has no row behind it, so it must be tested before entry->text is read. Null tells a
    // missing number from a row whose text is empty: 149, which lies in the gap between
    // IDS_TABLE_EXPIRED and IDS_SETTINGS_LOAD_FAILED, gives null. A caller must test for it before
    // using the text as a C string, as LoadResString does.
    return entry == std::end(kStrings) ? nullptr : entry->text;
}
