#include "platform/ColorText.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {
struct TextCase {
    const char* text;
    int red, green, blue;
};
} // namespace

TEST(ColorText, ReadsNamesHexDecimalInBlueGreenRedOrder) {
    const TextCase cases[] = {
        {"clBlack", 0, 0, 0},
        {"clMaroon", 128, 0, 0},
        {"clNavy", 0, 0, 128},
        {"clSkyBlue", 166, 202, 240},
        {"clMedGray", 160, 160, 164},
        {"CLWHITE", 255, 255, 255},   // names are read without regard to case
        {"$006C7680", 128, 118, 108}, // the environment light default
        {"0x00000020", 32, 0, 0},     // red 32
        {"0x00704F45", 69, 79, 112},
        {"0X00aaaaaa", 170, 170, 170}, // the main window's tab colour
        {"$cc9262", 98, 146, 204},     // fewer than eight digits
        {"12632256", 192, 192, 192},   // silver as a decimal number
        {"7108224", 128, 118, 108},
        {"  $000A0A0A  ", 10, 10, 10},
        {"0", 0, 0, 0},
    };
    for (const TextCase& c : cases) {
        bool ok = false;
        const QColor color = TextToColor(QString::fromLatin1(c.text), &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(color, QColor(c.red, c.green, c.blue)) << c.text;
    }
}

TEST(ColorText, RejectsTextsThatAreNeitherNameNorNumber) {
    for (const char* text : {"", "white", "clWhit", "$", "0x", "$00GG0000", "$1 2", "12.5", "1e3", "$-5",
                             "0x+5", "- 5", "4294967296", "2147483648", "$100000000", "#FFFFFF"}) {
        bool ok = true;
        const QColor color = TextToColor(QString::fromLatin1(text), &ok);
        EXPECT_FALSE(ok) << text;
        EXPECT_FALSE(color.isValid()) << text;
    }
}

TEST(ColorText, WritesNamesForNamedColoursElseDollarHex) {
    EXPECT_EQ(ColorToText(Qt::white), "clWhite");
    EXPECT_EQ(ColorToText(QColor(0, 0, 0)), "clBlack");
    EXPECT_EQ(ColorToText(QColor(192, 192, 192)), "clSilver");
    EXPECT_EQ(ColorToText(QColor(160, 160, 164)), "clMedGray");
    EXPECT_EQ(ColorToText(QColor(128, 118, 108)), "$006C7680");
    EXPECT_EQ(ColorToText(QColor(32, 0, 0)), "$00000020");
    EXPECT_EQ(ColorToText(QColor(10, 10, 10)), "$000A0A0A");
    EXPECT_EQ(ColorToText(QColor(255, 0, 0, 17)), "clRed"); // alpha plays no part
}

TEST(ColorText, EveryWrittenTextReadsBackAsTheSameColour) {
    for (int r : {0, 1, 98, 128, 192, 255})
        for (int g : {0, 7, 128, 146, 220, 255})
            for (int b : {0, 64, 128, 164, 204, 255}) {
                const QColor color(r, g, b);
                bool ok = false;
                EXPECT_EQ(TextToColor(ColorToText(color), &ok), color) << r << ' ' << g << ' ' << b;
                EXPECT_TRUE(ok);
            }
}

TEST(ColorText, WindowsColourValues) {
    EXPECT_EQ(ColorToWinValue(QColor(98, 146, 204)), 0x00CC9262u);
    EXPECT_EQ(ColorToWinValue(QColor()), 0u);
    EXPECT_EQ(WinValueToColor(0x00CC9262u), QColor(98, 146, 204));
    // Palette-entry flags carry the colour in the low bytes.
    EXPECT_EQ(WinValueToColor(0x02000080u), QColor(128, 0, 0));
}

TEST(ColorText, SystemColoursResolveToTheCurrentPalette) {
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    bool ok = false;
    EXPECT_EQ(TextToColor("clBtnFace", &ok), buttonFace.toRgb());
    EXPECT_TRUE(ok);
    // The same system colour given as its number, in hex and as the signed decimal value.
    EXPECT_EQ(TextToColor("$8000000F", &ok), buttonFace.toRgb());
    EXPECT_EQ(TextToColor("-2147483633", &ok), buttonFace.toRgb());
    EXPECT_TRUE(ok);
    // System colours without a palette counterpart take the classic desktop value.
    EXPECT_EQ(TextToColor("clInactiveCaption", &ok), QColor(128, 128, 128));
    // A system colour number that names no system colour is not a colour.
    TextToColor("$80000050", &ok);
    EXPECT_FALSE(ok);
}
