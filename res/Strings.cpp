// The string table: every message the windows show, each written once and used by its number.
#include <algorithm>
#include <iterator>

#include "Resources.h"

namespace {

struct StringEntry {
    int id;
    const char* text;  // UTF-8
};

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
    {IDS_COMPARE, "銘柄比較"},
    {IDS_COMPARE_TOTAL, "合計"},
    {IDS_COMPARE_FILTER_HINT, "名称で絞り込み"},
    {IDS_COMPARE_ALL, "すべて"},
    {IDS_COMPARE_CALLS, "コール"},
    {IDS_COMPARE_PUTS, "プット"},
    {IDS_COMPARE_COPY, "コピー"},
    {IDS_COMPARE_SAVE_CSV, "CSV保存…"},
    {IDS_COMPARE_SAVE_CAPTION, "CSVとして保存"},
    {IDS_COMPARE_NO_QUOTES, "買値・売値または原資産価値が0以下のため、評価できません。"},
    {IDS_COMPARE_NO_VOLATILITY,
     "ボラティリティの予測失敗: 0～1000 % のどのボラティリティも気配値に合いません。"},
    {IDS_COMPARE_CALL, "コール"},
    {IDS_COMPARE_PUT, "プット"},
    {IDS_COMPARE_FILE_NAME, "銘柄比較.csv"},
    {IDS_TABLE_GAIN_YEN, "損益(円)"},
    {IDS_TABLE_GAIN_YEN_TIP, "各欄を保有分の損益（（価格−取得単価）×数量、円）で表示します"},
    // Headers, in the order of the columns.
    {IDS_COMPARE_HEADER_FIRST + 0, "名称"},
    {IDS_COMPARE_HEADER_FIRST + 1, "種別"},
    {IDS_COMPARE_HEADER_FIRST + 2, "原資産価値"},
    {IDS_COMPARE_HEADER_FIRST + 3, "行使価格"},
    {IDS_COMPARE_HEADER_FIRST + 4, "残り日数"},
    {IDS_COMPARE_HEADER_FIRST + 5, "買値"},
    {IDS_COMPARE_HEADER_FIRST + 6, "売値"},
    {IDS_COMPARE_HEADER_FIRST + 7, "スプレッド[%]"},
    {IDS_COMPARE_HEADER_FIRST + 8, "ボラティリティ[%]"},
    {IDS_COMPARE_HEADER_FIRST + 9, "実効ギアリング"},
    {IDS_COMPARE_HEADER_FIRST + 10, "ギアリング"},
    {IDS_COMPARE_HEADER_FIRST + 11, "デルタ[%]"},
    {IDS_COMPARE_HEADER_FIRST + 12, "セータ[円/日]"},
    {IDS_COMPARE_HEADER_FIRST + 13, "ベガ[円]"},
    {IDS_COMPARE_HEADER_FIRST + 14, "プレミアム[%]"},
    {IDS_COMPARE_HEADER_FIRST + 15, "損益分岐株価"},
    {IDS_COMPARE_HEADER_FIRST + 16, "損益分岐まで[%]"},
    {IDS_COMPARE_HEADER_FIRST + 17, "数量"},
    {IDS_COMPARE_HEADER_FIRST + 18, "取得単価"},
    {IDS_COMPARE_HEADER_FIRST + 19, "評価額[円]"},
    {IDS_COMPARE_HEADER_FIRST + 20, "評価損益[円]"},
    {IDS_COMPARE_HEADER_FIRST + 21, "評価損益[%]"},
    {IDS_COMPARE_HEADER_FIRST + 22, "時間価値の減少[円/日]"},
    {IDS_COMPARE_HEADER_FIRST + 23, "予測価値[円]"},
    {IDS_COMPARE_HEADER_FIRST + 24, "予測損益[円]"},
    // What each column holds, with its unit: the header's tooltip.
    {IDS_COMPARE_TIP_FIRST + 0, "ワラントの名称（ダブルクリックかEnterでメイン画面に表示）"},
    {IDS_COMPARE_TIP_FIRST + 1, "コールまたはプット"},
    {IDS_COMPARE_TIP_FIRST + 2, "原資産の株価（1株あたり、円）"},
    {IDS_COMPARE_TIP_FIRST + 3, "行使価格（1株あたり、円）"},
    {IDS_COMPARE_TIP_FIRST + 4, "計算日から満期日までの日数"},
    {IDS_COMPARE_TIP_FIRST + 5, "ワラント買値（1ワラントあたり、円）"},
    {IDS_COMPARE_TIP_FIRST + 6, "ワラント売値（1ワラントあたり、円）"},
    {IDS_COMPARE_TIP_FIRST + 7, "売値に対する売値と買値の差（%）"},
    {IDS_COMPARE_TIP_FIRST + 8, "気配値の仲値から求めたボラティリティ（年率、%）"},
    {IDS_COMPARE_TIP_FIRST + 9, "株価が1%動いたときのワラントの騰落率（%）"},
    {IDS_COMPARE_TIP_FIRST + 10, "株価÷1株あたりのワラント価格"},
    {IDS_COMPARE_TIP_FIRST + 11, "株価が1円動いたときの1株あたりの値動き（%）"},
    {IDS_COMPARE_TIP_FIRST + 12, "1日たつと変わる価値（1ワラント・1日あたり、円）"},
    {IDS_COMPARE_TIP_FIRST + 13, "ボラティリティが1%上がると変わる価値（1ワラントあたり、円）"},
    {IDS_COMPARE_TIP_FIRST + 14, "満期に損益がなくなるまでの株価の距離（%）"},
    {IDS_COMPARE_TIP_FIRST + 15, "満期に損益がなくなる株価（1株あたり、円）"},
    {IDS_COMPARE_TIP_FIRST + 16, "損益分岐株価の原資産価値からの距離（%、プットは下落が負）"},
    {IDS_COMPARE_TIP_FIRST + 17, "保有するワラントの数（入力できます。空にすると保有なし）"},
    {IDS_COMPARE_TIP_FIRST + 18, "1ワラントあたりの取得価格（円、入力できます）"},
    {IDS_COMPARE_TIP_FIRST + 19, "買値×数量：いま売ると受け取る金額（円）"},
    {IDS_COMPARE_TIP_FIRST + 20, "（買値−取得単価）×数量（円）"},
    {IDS_COMPARE_TIP_FIRST + 21, "取得単価に対する買値の騰落率（%）"},
    {IDS_COMPARE_TIP_FIRST + 22, "セータ×数量：1日あたりの価値の変化（円/日）"},
    {IDS_COMPARE_TIP_FIRST + 23, "収支予測のワラント価格×数量（円）"},
    {IDS_COMPARE_TIP_FIRST + 24, "（収支予測のワラント価格−取得単価）×数量（円）"},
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

QString LoadResString(int id) {
    const auto entry = std::find_if(std::begin(kStrings), std::end(kStrings),
                                    [id](const StringEntry& e) { return e.id == id; });
    return entry == std::end(kStrings) ? QString() : QString::fromUtf8(entry->text);
}
