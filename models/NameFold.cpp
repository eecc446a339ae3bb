/*
 * Reduces text to a common search form and looks for one string inside another in that form.
 * FoldForSearch walks the bytes, decodes one code point at a time with DecodeAt, maps it with
 * FoldWidthAndCase and appends the result. Half-width voice marks are the exception: they look
 * back at the kana just written and, where WithMark has a combined form, replace it. NameMatches
 * folds both strings, so neither side's spelling matters.
 */
#include "NameFold.h"
#include "Utf8.h"

#include <cstdint>

namespace {

// Full-width katakana for the half-width block U+FF61..U+FF9F, in its order. The two marks
// U+FF9E and U+FF9F stand alone here; after a kana that takes them they are combined.
constexpr char32_t kHalfWidthKana[] = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ',
    U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ',
    U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ',
    U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ',
    U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜',
};
constexpr char32_t kFirstHalfWidthKana = 0xFF61;
constexpr char32_t kHalfVoicedMark = 0xFF9E;      // ﾞ
constexpr char32_t kHalfSemiVoicedMark = 0xFF9F;  // ﾟ

struct Decoded {
    char32_t code;
    std::size_t length;  // 0: not a valid sequence
};

// Needs i < text.size(), since the lead byte is read before any length check.
Decoded DecodeAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    // Leads 0x80 to 0xC1 get length 0: they are continuation bytes, or could only begin an
    // overlong two-byte form.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        return {0, 0};
    }
    // The mask keeps the payload bits of the lead: for length 3 it is 0x0F, so 0xE3 gives 3.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return {0, 0};
        }
        code = (code << 6) | (byte(k) & 0x3F);
    }
    return {code, length};
}

char32_t FoldWidthAndCase(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) {
        // U+FF21 becomes U+0041 here and then, like any ASCII capital, goes through the
        // lower-casing below.
        c -= 0xFEE0;  // full-width ASCII
    } else if (c == 0x3000) {
        c = U' ';
    } else if (c >= kFirstHalfWidthKana && c <= kHalfSemiVoicedMark) {
        c = kHalfWidthKana[c - kFirstHalfWidthKana];
    }
    if (c >= U'A' && c <= U'Z') {
        c += U'a' - U'A';
    }
    return c;
}

// The kana with the voiced (dakuten) or semi-voiced (handakuten) mark, or 0 when it takes none.
char32_t WithMark(char32_t kana, bool semiVoiced) {
    if (semiVoiced) {
        // This row runs in threes (plain, voiced, semi-voiced), as in ハ, バ, パ, so only every third
        // code is a plain kana.
        return kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0 ? kana + 2 : 0;
    }
    if (kana == U'ウ') {
        return U'ヴ';
    }
    // Small ッ sits between ヂ and ツ and shifts the plain/voiced pairs by one, hence two ranges with
    // their own start.
    const bool kaToTo = (kana >= U'カ' && kana <= U'ヂ' && (kana - U'カ') % 2 == 0) ||
                        (kana >= U'ツ' && kana <= U'ト' && (kana - U'ツ') % 2 == 0);
    const bool haToHo = kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0;
    return kaToTo || haToHo ? kana + 1 : 0;
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t previous = 0;  // the last full-width kana written from a half-width one
    std::size_t previousAt = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        if (d.length == 0) {
            out += text[i++];
            // Forgetting the kana keeps a mark after a bad byte from combining across it.
            previous = 0;
            continue;
        }
        i += d.length;
        if ((d.code == kHalfVoicedMark || d.code == kHalfSemiVoicedMark) && previous != 0) {
            if (const char32_t marked = WithMark(previous, d.code == kHalfSemiVoicedMark)) {
                // Cuts off the kana already written: for ｶ then ﾞ, カ is removed and ガ takes its
                // place.
                out.resize(previousAt);
                AppendUtf8(out, marked);
                previous = 0;
                continue;
            }
        }
        // The marks themselves are excluded, so a mark that could not combine is written alone and
        // a second one has nothing to attach to.
        const bool halfKana = d.code >= kFirstHalfWidthKana && d.code < kHalfVoicedMark;
        previousAt = out.size();
        const char32_t folded = FoldWidthAndCase(d.code);
        previous = halfKana ? folded : 0;
        AppendUtf8(out, folded);
    }
    return out;
}

bool NameMatches(std::string_view name, std::string_view query) {
    const std::string folded = FoldForSearch(query);
    return folded.empty() || FoldForSearch(name).find(folded) != std::string::npos;
}
