// Tests of the Windows-1251 conversion that names go through on their way to the file.
#include "records/Cp1251.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

enum TDirection { drBoth, drToCp1251, drToUtf8 };

struct TConversionCase {
    const char* Label;
    std::string Utf8;
    std::string Cp1251;
    TDirection Direction;
};

// Keeps the test log readable: a case is named by its label, not dumped as bytes.
void PrintTo(const TConversionCase& c, std::ostream* out) {
    *out << c.Label;
}

class Cp1251Conversion : public ::testing::TestWithParam<TConversionCase> {};

// Names typed by the player must reach the file as the same single-byte text the
// original tables hold, and invalid input must never produce bytes beyond "?".
TEST_P(Cp1251Conversion, ConvertsAsTheCodePageDefines) {
    const TConversionCase& c = GetParam();
    if (c.Direction != drToUtf8) {
        EXPECT_EQ(Utf8ToCp1251(c.Utf8), c.Cp1251);
    }
    if (c.Direction != drToCp1251) {
        EXPECT_EQ(Cp1251ToUtf8(c.Cp1251), c.Utf8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp1251Conversion,
    ::testing::Values(
        TConversionCase{"Ascii", "Ivan 42 !~", "Ivan 42 !~", drBoth},
        TConversionCase{"Empty", "", "", drBoth},
        TConversionCase{"DefaultName", "Неизвестен", "\xCD\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xE5\xED",
                        drBoth},
        TConversionCase{"AlphabetEnds", "АЯая", "\xC0\xDF\xE0\xFF", drBoth},
        TConversionCase{"LettersOutsideTheBlock", "ЁёЎўІіЇїЄєҐґЂџ",
                        "\xA8\xB8\xA1\xA2\xB2\xB3\xAF\xBF\xAA\xBA\xA5\xB4\x80\x9F", drBoth},
        TConversionCase{"Punctuation", "№€™«»—…\u00A0", "\xB9\x88\x99\xAB\xBB\x97\x85\xA0", drBoth},
        TConversionCase{"UndefinedByte", "\uFFFD", "\x98", drToUtf8},
        TConversionCase{"ReplacementCharacterHasNoByte", "a\uFFFDb", "a?b", drToCp1251},
        TConversionCase{"CharactersTheCodePageLacks", "Zoë 日本 😀", "Zo? ?? ?", drToCp1251},
        TConversionCase{"StrayContinuationBytes", "\x80\xBF", "??", drToCp1251},
        TConversionCase{"BytesThatNeverOccur", "\xC0\xC1\xF5\xFF", "????", drToCp1251},
        TConversionCase{"OverlongForms", "\xC0\xAF\xE0\x80\xAF", "?????", drToCp1251},
        TConversionCase{"Surrogate", "\xED\xA0\x80", "???", drToCp1251},
        TConversionCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", "????", drToCp1251},
        TConversionCase{"CutOffSequenceThenLetter", "\xD0x\xE2\x82y", "?x?y", drToCp1251},
        TConversionCase{"CutOffAtTheEnd", "Я\xD0", "\xDF?", drToCp1251}),
    [](const auto& info) { return std::string(info.param.Label); });

// A table entry typed twice or shifted would map two bytes to one character and
// corrupt names that pass through the file and back.
TEST(Cp1251RoundTrip, EveryDefinedByteSurvivesUtf8AndBack) {
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 0x98)
            continue;
        const std::string original(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(original)), original) << "byte " << byte;
    }
}

} // namespace
