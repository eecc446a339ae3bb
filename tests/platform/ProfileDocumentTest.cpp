/*
 * Checks a settings file in the section and key=value form of Windows' profile functions, from raw
 * bytes to edited bytes. A test makes a document with FromBytes, or starts with an empty one,
 * reads it through the Get methods, changes it through the Set methods or DeleteKey, and compares
 * the whole ToBytes result, so that damage to an unrelated line shows up as well. The later tests
 * cover the conversions between numbers and text, which must keep the C library's results whatever
 * the process locale is. The sample text is constant and each test parses its own copy, so no edit
 * reaches another test.
 */
#include "ProfileDocument.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "CommaLocale.h"
#include "NewFileEol.h"

namespace {

// A file in the conventions of Windows' profile functions, as a user might have edited it.
const std::string kHandWritten =
    "; my warrants\r\n"
    "[window]\r\n"
    "WINX = 12 \r\n"
    "winy=34\r\n"
    "\r\n"
    "[Warrant]\r\n"
    "nwarrant=1\r\n"
    "nWarrant=5\r\n"
    "[Window]\r\n"
    "WinX=999\r\n"
    "[Other]\r\n"
    "Key=value with = inside\r\n"
    "; Name=commented out\r\n"
    "just some words\r\n"
    "Empty=\r\n"
    "   Padded   =   spaced value   \r\n";

}  // namespace

TEST(ProfileDocument, ReadsKeysAsWindowsProfileFunctionsDo) {
    // FromBytes returns an optional that is empty for bytes holding a NUL; the sample has none, so
    // it can be dereferenced at once.
    const CProfileDocument file = *CProfileDocument::FromBytes(kHandWritten);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Window", "WinX", "12"},      // case of section and key does not count, nor blanks
        {"WINDOW", "winY", "34"},      //
        {"Warrant", "nWarrant", "1"},  // the first of two keys counts
        {"Other", "Key", "value with = inside"},
        {"Other", "Empty", ""},  // present but empty is not absent
        {"Other", "Padded", "spaced value"},
        {"Other", "; Name", std::nullopt},  // comments hold no key
        {"Other", "Name", std::nullopt},
        {"Other", "just some words", std::nullopt},
        {"Missing", "WinX", std::nullopt},
        {"Window", "Missing", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.GetValue(c.section, c.key), c.value) << c.section << "/" << c.key;
    }
    // The second [Window] section is never consulted.
    EXPECT_EQ(file.GetInt("Window", "WinX", 0), 12);
    EXPECT_EQ(file.GetString("Other", "Missing", "fallback"), "fallback");
    EXPECT_EQ(file.GetInt("Other", "Missing", -7), -7);
    // The fallback stands in only for an absent key. This key is present with the text "value with
    // = inside", which starts with no digit and so reads as 0, not -7.
    EXPECT_EQ(file.GetInt("Other", "Key", -7), 0);
}

TEST(ProfileDocument, UntouchedFileComesBackByteForByte) {
    // The samples mix line ends, leave out the last one, or hold no section at all. The empty
    // string matters too: it must make an empty document, not a missing one.
    for (const std::string& bytes :
         {kHandWritten, std::string("[a]\nx=1"), std::string("no newline at all"),
          std::string("\n\n[a]\r\nmixed=1\nends\r\n"), std::string()}) {
        EXPECT_EQ(CProfileDocument::FromBytes(bytes)->ToBytes(), bytes);
    }
}

TEST(ProfileDocument, ALoneCarriageReturnEndsALineAndIsKept) {
    // Splits into [a], x=1, an empty line, y=ab, cd, [b] and z=3. In "\r\r\n" the first CR ends
    // x=1 and the CR LF pair ends the empty line; the CR after "ab" cuts the value there and
    // leaves "cd" as a line without a key.
    const std::string bytes = "[a]\rx=1\r\r\ny=ab\rcd\n[b]\rz=3\r";
    CProfileDocument file = *CProfileDocument::FromBytes(bytes);
    EXPECT_EQ(file.GetValue("a", "x"), "1");
    EXPECT_EQ(file.GetValue("a", "y"), "ab");
    EXPECT_EQ(file.GetValue("b", "z"), "3");
    EXPECT_EQ(file.ToBytes(), bytes);
    file.SetString("b", "w", "4");  // a file that ends its lines with CR gets CR
    EXPECT_EQ(file.ToBytes(), bytes + "w=4\r");
}

TEST(ProfileDocument, WritesReplaceInPlaceAndKeepEveryOtherLine) {
    CProfileDocument file = *CProfileDocument::FromBytes(kHandWritten);
    // Only the value's part of the line changes: "WINX = 12 " becomes "WINX = 5", with the blanks
    // around the equals sign kept and the one after the old value gone. WinX=999 in the second
    // [Window] section stays, since reads never get to it.
    file.SetInt("WINDOW", "winx", 5);            // replaced where it stands, spelling kept
    // The new line goes after winy=34 and before the blank line, so the gap between the sections
    // survives.
    file.SetString("Window", "WinGraphX", "7");  // added after the section's last line
    file.SetString("Other", "Padded", "new");
    file.SetString("Brand New", "Name", "A");  // a new section at the end of the file
    EXPECT_EQ(file.ToBytes(),
              "; my warrants\r\n"
              "[window]\r\n"
              "WINX = 5\r\n"
              "winy=34\r\n"
              "WinGraphX=7\r\n"
              "\r\n"
              "[Warrant]\r\n"
              "nwarrant=1\r\n"
              "nWarrant=5\r\n"
              "[Window]\r\n"
              "WinX=999\r\n"
              "[Other]\r\n"
              "Key=value with = inside\r\n"
              "; Name=commented out\r\n"
              "just some words\r\n"
              "Empty=\r\n"
              "   Padded   =   new\r\n"
              "[Brand New]\r\n"
              "Name=A\r\n");
}

TEST(ProfileDocument, NewFileUsesThePlatformsLineEndAndAddsSectionsInWriteOrder) {
    CProfileDocument file;
    EXPECT_FALSE(file.IsModified());
    file.SetInt("Window", "WinX", -1);
    file.SetInt("Warrant", "nWarrant", 0);
    // WinY joins the [Window] section that is already there, although [Warrant] was begun in
    // between; a section's place is set by its first write.
    file.SetInt("Window", "WinY", 2);
    EXPECT_TRUE(file.IsModified());
    EXPECT_EQ(file.ToBytes(), "[Window]" NEW_FILE_EOL "WinX=-1" NEW_FILE_EOL "WinY=2" NEW_FILE_EOL
                              "[Warrant]" NEW_FILE_EOL "nWarrant=0" NEW_FILE_EOL);
}

TEST(ProfileDocument, LastLineWithoutLineEndGetsOneBeforeAnAddedLine) {
    // Without the added line end the result would run together as "x=1y=2". The CR LF comes from
    // the file's own first line, as the plain LF does in the second half.
    CProfileDocument inSection = *CProfileDocument::FromBytes("[a]\r\nx=1");
    inSection.SetString("a", "y", "2");
    EXPECT_EQ(inSection.ToBytes(), "[a]\r\nx=1\r\ny=2\r\n");

    CProfileDocument newSection = *CProfileDocument::FromBytes("[a]\nx=1");
    newSection.SetString("b", "y", "2");
    EXPECT_EQ(newSection.ToBytes(), "[a]\nx=1\n[b]\ny=2\n");
}

TEST(ProfileDocument, WritingTheSameValueChangesNothing) {
    CProfileDocument file = *CProfileDocument::FromBytes("[a]\nx=1\n");
    file.SetString("a", "x", "1");
    EXPECT_FALSE(file.IsModified());
}

TEST(ProfileDocument, LineBreaksInAValueCannotAddLines) {
    CProfileDocument file;
    // Each CR and each LF turns into one blank, so "\r\n" leaves two blanks and the later "\n"
    // one. The text "[Window]" then stays inside the value and opens no section.
    file.SetString("a", "Name", "evil\r\n[Window]\nWinX=9");
    EXPECT_EQ(file.ToBytes(), "[a]" NEW_FILE_EOL "Name=evil  [Window] WinX=9" NEW_FILE_EOL);
    EXPECT_EQ(file.GetValue("Window", "WinX"), std::nullopt);
}

// A huge line is just content; a NUL byte is in no text of CP932 or UTF-8 (it is UTF-16 or
// UTF-32 read without its mark), so such bytes make no document, and no save replaces them.
TEST(ProfileDocument, AHugeLineIsJustContentANulByteMakesNoDocument) {
    // The line of 1 MiB has no equals sign and lies between two keys of [a]; y must still be found
    // behind it.
    const std::string bytes = "[a]\nx=1 2\n" + std::string(1 << 20, 'z') + "\ny=3\n";
    const CProfileDocument file = *CProfileDocument::FromBytes(bytes);
    EXPECT_EQ(file.ToBytes(), bytes);
    EXPECT_EQ(file.GetValue("a", "y"), "3");
    // The explicit length 3 is needed: built from the bare literal, the string would stop at its
    // first NUL and the bytes under test would be lost.
    for (const std::string& nul : {std::string("\0\0\n", 3) + bytes, std::string("y=\0", 3)}) {
        EXPECT_FALSE(CProfileDocument::FromBytes(nul).has_value());
    }
}

TEST(ParseIntLikeAtoi, ReadsTheLeadingDecimalInteger) {
    struct Case {
        const char* text;
        int value;
    };
    // Numbers out of range stop at INT_MAX or INT_MIN, where the C standard leaves atoi undefined.
    // "0x1F" gives 0 because reading ends at the x, and "- 4" because no digit follows the sign.
    const Case cases[] = {
        {"12", 12},
        {"  -3", -3},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"0x1F", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"1.9", 1},
        {"- 4", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIntLikeAtoi(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseRealLikeAtof, ReadsTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0.123457", 0.123457},
        {"1234.500000", 1234.5},
        {"-0.5", -0.5},
        {"  +2", 2.0},
        {"1e3", 1000.0},
        {"12,5", 12.0},
        {"3.5yen", 3.5},
        {"abc", 0.0},
        {"", 0.0},
        {".5", 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRealLikeAtof(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(ParseRealLikeAtof("inf")));
    // NaN is unequal even to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(ParseRealLikeAtof("nan")));
}

TEST(FormatRealLikePrintf, WritesSixDigitsAfterThePoint) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, "1234.500000"},
        {0.0, "0.000000"},
        {-0.125, "-0.125000"},
        {0.1234567, "0.123457"},
        {1e20, "100000000000000000000.000000"},
        {12345678.9, "12345678.900000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRealLikePrintf(c.value), c.text);
    }
    // The largest double, about 1.8e308, has 309 digits before the point; the point and six
    // decimals add 7. A short fixed buffer would cut it off.
    EXPECT_EQ(FormatRealLikePrintf(std::numeric_limits<double>::max()).size(), 309u + 7u);
}

// Under a locale with a decimal comma, printf and atof would write and read "0,5"; the settings
// file keeps its "C" reading, hexadecimal, inf and nan included.
TEST(ProfileNumbers, IgnoreTheProcessLocale) {
    const test_support::CommaLocale comma;
    // Without such a locale the checks below would pass and prove nothing, so the test fails
    // instead.
    ASSERT_TRUE(comma.IsActive()) << "no locale with a decimal comma";
    EXPECT_EQ(FormatRealLikePrintf(0.5), "0.500000");
    EXPECT_EQ(FormatRealLikePrintf(-1234.5), "-1234.500000");
    EXPECT_EQ(ParseRealLikeAtof("0.5"), 0.5);
    EXPECT_EQ(ParseRealLikeAtof(" -97.49xyz"), -97.49);
    EXPECT_EQ(ParseRealLikeAtof("0x1p3"), 8.0);
    EXPECT_EQ(ParseRealLikeAtof("-inf"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(ParseRealLikeAtof("nan")));
    // A reader that followed the locale would return 1.5 here.
    EXPECT_EQ(ParseRealLikeAtof("1,5"), 1.0);
}

TEST(ParseRealLikeAtof, AgreesWithStrtodOnEveryKindOfText) {
    // Includes the limits of double: 1e-400 is too small and 1e999 too large, 4.9e-324 is the
    // smallest subnormal, and 2.2250738585072011e-308 lies just below the smallest normal number.
    const char* texts[] = {"0.1",      "-0.000001", "123456789.123456",
                           "1e-400",   "1e999",     "-1e999",
                           "0x1p3",    "-0x10",     "+.5",
                           " 7",       "1.5e+3xyz", "-",
                           ".",        "-.",        "5.",
                           "00012.5",  "4.9e-324",  "1.7976931348623157e308",
                           "infinity", "-nan",      "2.2250738585072011e-308"};
    for (const char* text : texts) {
        // strtod follows the process locale, so the expected values are right only while the
        // decimal point is a dot.
        const double expected = std::strtod(text, nullptr);
        const double actual = ParseRealLikeAtof(text);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual)) << text;
        } else {
            EXPECT_EQ(actual, expected) << text;
        }
    }
}

TEST(ProfileDocument, DeleteKeyTakesOutEveryLineOfTheKeyAndNothingElse) {
    CProfileDocument file = *CProfileDocument::FromBytes(
        "[Warrant000]\r\nName=A\r\nQUANTITY = 10\r\nURL=u\r\nQuantity=20\r\n[Other]\r\n"
        "Quantity=30\r\n");
    // Both QUANTITY and Quantity must go: if only the first went, the second would become the
    // value that reads find. The key of the same name in [Other] stays.
    file.DeleteKey("warrant000", "Quantity");
    EXPECT_TRUE(file.IsModified());
    EXPECT_FALSE(file.GetValue("Warrant000", "Quantity").has_value());
    EXPECT_EQ(file.GetString("Warrant000", "URL", ""), "u");
    // Taking lines out moves the later ones up. A position remembered from before would put
    // CostPrice or the new URL on the wrong line.
    file.SetString("Warrant000", "CostPrice", "1");  // the keys after the taken lines still work
    file.SetString("Warrant000", "URL", "v");
    EXPECT_EQ(file.ToBytes(),
              "[Warrant000]\r\nName=A\r\nURL=v\r\nCostPrice=1\r\n[Other]\r\nQuantity=30\r\n");
}

TEST(ProfileDocument, DeleteKeyOfAnAbsentKeyChangesNothing) {
    const std::string bytes = "[A]\nx=1\n";
    CProfileDocument file = *CProfileDocument::FromBytes(bytes);
    // One absent key in a section that exists, then a section that does not; neither call may
    // create anything or mark the document modified.
    file.DeleteKey("A", "y");
    file.DeleteKey("B", "x");
    EXPECT_FALSE(file.IsModified());
    EXPECT_EQ(file.ToBytes(), bytes);
}
