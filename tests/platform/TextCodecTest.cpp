#include <gtest/gtest.h>

#include "ProfileDocument.h"
#include "TextCodec.h"

TEST(TextCodec, Cp932RoundTripsTheCharactersOfWindowsCodePage) {
    struct Case {
        const char* utf8;
        const char* cp932;
    };
    const Case cases[] = {
        {"名無し", "\x96\xBC\x96\xB3\x82\xB5"},
        {"～", "\x81\x60"},  // the full-width tilde SHIFT_JIS gets wrong
        {"①", "\x87\x40"},   // NEC special characters
        {"髙", "\xFB\xFC"},  // IBM extension
        {"\\~", "\\~"},      // ASCII stays ASCII
        {"ｶﾅ", "\xB6\xC5"},  // half-width katakana
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeCp932(c.utf8), std::string(c.cp932)) << c.utf8;
        EXPECT_EQ(DecodeToUtf8(c.cp932, FileEncoding::Cp932), c.utf8) << c.utf8;
    }
}

TEST(TextCodec, TextCp932CannotCarryIsRefusedNotReplaced) {
    for (const char* text : {"🚀", "한국어", "名前🚀", "\xFF\xFE not UTF-8"}) {
        EXPECT_EQ(EncodeCp932(text), std::nullopt) << text;
    }
}

// Characters that CP932 holds only as a look-alike (the minus sign as the full-width hyphen,
// the yen sign as the backslash) would be read back as another character: refused as well.
TEST(TextCodec, LookAlikesAreRefused) {
    for (const char* text : {"−", "‖", "〜", "¥", "‾", "¦", "ß", "株−1"}) {
        EXPECT_EQ(EncodeCp932(text), std::nullopt) << text;
    }
}

TEST(TextCodec, InvalidBytesBecomeReplacementCharactersAndTheRestSurvives) {
    struct Case {
        std::string bytes;
        FileEncoding encoding;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x96\xBC\x96", FileEncoding::Cp932, "名\uFFFD"},  // cut in half
        {"a\xFF"
         "b",
         FileEncoding::Cp932,
         "a\uFFFD"
         "b"},                                                        // never a CP932 byte
        {"\x81\x20x", FileEncoding::Cp932, "\uFFFD x"},               // lead byte, bad trail
        {"\xE5\x90\x8D\xE5", FileEncoding::Utf8WithBom, "名\uFFFD"},  // cut UTF-8
        {"\xC0\xAF"
         "ok",
         FileEncoding::Utf8WithBom, "\uFFFD\uFFFDok"},  // overlong
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeToUtf8(c.bytes, c.encoding), c.utf8);
    }
}

TEST(ProfileDocumentEncoding, FileWithByteOrderMarkIsReadAsUtf8) {
    const CProfileDocument file =
        *CProfileDocument::FromBytes("\xEF\xBB\xBF[Warrant000]\nName=株🚀\n");
    EXPECT_EQ(file.Encoding(), FileEncoding::Utf8WithBom);
    EXPECT_EQ(file.GetValue("Warrant000", "Name"), "株🚀");
}

TEST(ProfileDocumentEncoding, Cp932FileReadsAsUtf8Values) {
    const CProfileDocument file =
        *CProfileDocument::FromBytes("[Warrant000]\r\nName=\x96\xBC\x96\xB3\x82\xB5\r\n");
    EXPECT_EQ(file.Encoding(), FileEncoding::Cp932);
    EXPECT_EQ(file.GetValue("Warrant000", "Name"), "名無し");
}

TEST(ProfileDocumentEncoding, TextOutsideCp932TurnsTheFileIntoUtf8ReencodingOnlyWrittenLines) {
    CProfileDocument file =
        *CProfileDocument::FromBytes("; \x83\x81\x83\x82\r\n[a]\r\nName=\x96\xBC\r\n");
    file.SetString("a", "Name", "名");  // held already: its bytes stay, but it is now written
    file.SetString("a", "URL", "https://例.jp/🚀");
    EXPECT_EQ(file.Encoding(), FileEncoding::Utf8WithBom);
    EXPECT_EQ(file.ToBytes(),
              "\xEF\xBB\xBF; \x83\x81\x83\x82\r\n[a]\r\nName=名\r\nURL=https://例.jp/🚀\r\n");

    // Back to CP932 once every written value fits again; the comment never changed.
    file.SetString("a", "URL", "https://example.jp/");
    EXPECT_TRUE(file.SetEncoding(FileEncoding::Cp932));
    EXPECT_EQ(file.ToBytes(),
              "; \x83\x81\x83\x82\r\n[a]\r\nName=\x96\xBC\r\nURL=https://example.jp/\r\n");
}

TEST(ProfileDocumentEncoding, StaysUtf8WhileAWrittenValueCp932CannotCarryRemains) {
    CProfileDocument file = *CProfileDocument::FromBytes("\xEF\xBB\xBF; 🚀 comment\n[a]\nx=🚀\n");
    file.SetString("a", "x", "🚀");
    EXPECT_FALSE(file.SetEncoding(FileEncoding::Cp932));
    EXPECT_EQ(file.Encoding(), FileEncoding::Utf8WithBom);
    EXPECT_FALSE(file.IsModified());
    EXPECT_EQ(file.ToBytes(), "\xEF\xBB\xBF; 🚀 comment\n[a]\nx=🚀\n");

    // A comment is nobody's value: it neither keeps the file UTF-8 nor changes with it.
    file.SetString("a", "x", "1");
    EXPECT_TRUE(file.SetEncoding(FileEncoding::Cp932));
    EXPECT_EQ(file.ToBytes(), "; 🚀 comment\n[a]\nx=1\n");
}

// A first line that starts with the mark's bytes after the mark itself: written as CP932, the
// next load would take those bytes for the mark and the file would change at every save.
TEST(ProfileDocumentEncoding, StaysUtf8WhenTheFirstLineStartsLikeAByteOrderMark) {
    const std::string bytes = "\xEF\xBB\xBF\xEF\xBB\xBF; memo\n[a]\nx=1\n";
    CProfileDocument file = *CProfileDocument::FromBytes(bytes);
    file.SetString("a", "x", "1");
    EXPECT_FALSE(file.SetEncoding(FileEncoding::Cp932));
    EXPECT_EQ(file.ToBytes(), bytes);
}

// A save must never write bytes that the next load reads in another encoding. Every pair of
// leading bytes of the first line, in a UTF-8 file going back to CP932 and in a CP932 file
// going to UTF-8 and back: what the save wrote loads in the encoding it was written in, with
// the first line and the values as they were.
TEST(ProfileDocumentEncoding, EveryLeadingBytePairSurvivesASaveAndALoad) {
    // One document's round trip: write `value`, let the file take CP932 where it can, load
    // what that wrote.
    const auto roundTrip = [](CProfileDocument file, const std::string& value,
                              const std::string& lead) {
        file.SetString("a", "x", value);
        file.SetEncoding(FileEncoding::Cp932);
        const std::string saved = file.ToBytes();
        const std::optional<CProfileDocument> loaded = CProfileDocument::FromBytes(saved);
        if (!loaded) {
            return std::string("the saved file does not load");
        }
        if (loaded->Encoding() != file.Encoding()) {
            return std::string("loads in another encoding");
        }
        if (loaded->GetValue("a", "x") != value || loaded->ToBytes() != saved ||
            saved.find(lead + "memo\n") == std::string::npos) {
            return std::string("comes back changed");
        }
        return std::string();
    };
    int failures = 0;
    for (int first = 0; first < 256 && failures < 5; ++first) {
        for (int second = 0; second < 256 && failures < 5; ++second) {
            const std::string lead{static_cast<char>(first), static_cast<char>(second)};
            const std::string body = lead + "memo\n[a]\nx=🚀\n";
            // A UTF-8 file whose every value fits CP932 again after the write.
            if (auto utf8 = CProfileDocument::FromBytes(std::string(kUtf8Bom) + body)) {
                const std::string why = roundTrip(*utf8, "1", lead);
                failures += why.empty() ? 0 : 1;
                EXPECT_EQ(why, "") << "UTF-8 file, lead " << std::hex << first << " " << second;
            }
            // A file without a mark that turns UTF-8 for a value, then back.
            if (auto plain = CProfileDocument::FromBytes(lead + "memo\n[a]\nx=1\n")) {
                std::string why = roundTrip(*plain, "🚀", lead);
                if (why.empty()) {
                    plain->SetString("a", "x", "🚀");
                    why = roundTrip(*plain, "1", lead);
                }
                failures += why.empty() ? 0 : 1;
                EXPECT_EQ(why, "")
                    << "file without a mark, lead " << std::hex << first << " " << second;
            }
        }
    }
}

// UTF-16LE as Windows writes it: every character, a pair of surrogates included, there and back.
TEST(TextCodec, Utf16LeRoundTripsAndRefusesWhatIsNotUtf16) {
    const std::string utf8 = "[a]\r\nName=髙島屋～🚀\r\n";
    const std::string utf16 = EncodeUtf16Le(utf8);
    EXPECT_EQ(utf16.substr(0, 6), std::string("[\0a\0]\0", 6));
    EXPECT_NE(utf16.find(std::string("\x3D\xD8\x80\xDE", 4)), std::string::npos);  // U+1F680
    EXPECT_EQ(DecodeUtf16Le(utf16), utf8);
    EXPECT_EQ(DecodeUtf16Le(""), "");
    EXPECT_EQ(DecodeUtf16Le(utf16 + "x"), std::nullopt);  // an odd byte at the end
    EXPECT_EQ(DecodeUtf16Le(std::string("a\0\x3D\xD8", 4)), std::nullopt);  // a lone surrogate
    EXPECT_EQ(EncodeUtf16Le("a\xFF"), std::string("a\0\xFD\xFF", 4));       // U+FFFD for a bad byte
}

// A UTF-16LE file keeps its encoding and every line nobody writes; values are read and written
// as in any other file.
TEST(ProfileDocumentEncoding, AUtf16LeFileStaysUtf16Le) {
    const std::string text = "; メモ\r\n[a]\r\nName=株\r\nx=1\r\n";
    CProfileDocument file = *CProfileDocument::FromBytes("\xFF\xFE" + EncodeUtf16Le(text));
    EXPECT_EQ(file.Encoding(), FileEncoding::Utf16LeWithBom);
    EXPECT_EQ(file.GetString("a", "Name", ""), "株");
    file.SetString("a", "x", "🚀");
    file.SetString("b", "y", "2");
    EXPECT_FALSE(file.SetEncoding(FileEncoding::Cp932));
    EXPECT_FALSE(file.SetEncoding(FileEncoding::Utf8WithBom));
    EXPECT_EQ(file.ToBytes(),
              "\xFF\xFE" + EncodeUtf16Le("; メモ\r\n[a]\r\nName=株\r\nx=🚀\r\n[b]\r\ny=2\r\n"));
}

TEST(ProfileDocumentEncoding, BytesInNoEncodingTheProgramReadsAreNoDocument) {
    const std::string utf16be = std::string("\xFE\xFF\0[\0a\0]", 8);
    const std::string noMark = std::string("[\0a\0]\0", 6);
    for (const std::string& bytes :
         {utf16be, noMark, std::string("\xFF\xFE[\0a", 5), std::string("x=1\n\0", 5)}) {
        EXPECT_FALSE(CProfileDocument::FromBytes(bytes).has_value()) << bytes.size();
    }
}
