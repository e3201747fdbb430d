/*
 * Converts between QColor and the colour text and 32-bit colour numbers described in the header.
 * Writing goes through ColorToWinValue and a lookup in the named-colour table, falling back to a
 * "$" hexadecimal number. Reading tries the named colours, then the system colour names, then a
 * number parsed by ParseColorNumber and interpreted by WinValueToColor. System colours resolve to
 * the running application's palette when a role fits, else to the table's fixed value. They are
 * never written back by name, only as the RGB they resolved to.
 */
#include "platform/ColorText.h"

#include <QGuiApplication>
#include <QPalette>
#include <optional>

namespace {

struct NamedColor {
    const char* name;
    quint32 value; // 0x00BBGGRR
};

// The plain colours that are written by name.
constexpr NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

constexpr quint32 kSystemColorFlag = 0x80000000;
constexpr int kNoRole = -1;

// The system colours: their number, the palette role that stands for them on this desktop, and
// the classic desktop value used where no palette role fits.
struct SystemColor {
    const char* name;
    quint32 index;
    int role; // QPalette::ColorRole or kNoRole
    QPalette::ColorGroup group;
    quint32 fallback; // 0x00BBGGRR
};

constexpr SystemColor kSystemColors[] = {
    {"clScrollBar", 0, QPalette::Button, QPalette::Active, 0xC8D0D4},
    {"clBackground", 1, kNoRole, QPalette::Active, 0xA56E3A},
    {"clActiveCaption", 2, kNoRole, QPalette::Active, 0x6A240A},
    {"clInactiveCaption", 3, kNoRole, QPalette::Active, 0x808080},
    {"clMenu", 4, QPalette::Window, QPalette::Active, 0xC8D0D4},
    {"clWindow", 5, QPalette::Base, QPalette::Active, 0xFFFFFF},
    {"clWindowFrame", 6, kNoRole, QPalette::Active, 0x000000},
    {"clMenuText", 7, QPalette::WindowText, QPalette::Active, 0x000000},
    {"clWindowText", 8, QPalette::Text, QPalette::Active, 0x000000},
    {"clCaptionText", 9, kNoRole, QPalette::Active, 0xFFFFFF},
    {"clActiveBorder", 10, QPalette::Window, QPalette::Active, 0xC8D0D4},
    {"clInactiveBorder", 11, QPalette::Window, QPalette::Inactive, 0xC8D0D4},
    {"clAppWorkSpace", 12, kNoRole, QPalette::Active, 0x808080},
    {"clHighlight", 13, QPalette::Highlight, QPalette::Active, 0x6A240A},
    {"clHighlightText", 14, QPalette::HighlightedText, QPalette::Active, 0xFFFFFF},
    {"clBtnFace", 15, QPalette::Button, QPalette::Active, 0xC8D0D4},
    {"clBtnShadow", 16, QPalette::Dark, QPalette::Active, 0x808080},
    {"clGrayText", 17, QPalette::Text, QPalette::Disabled, 0x808080},
    {"clBtnText", 18, QPalette::ButtonText, QPalette::Active, 0x000000},
    {"clInactiveCaptionText", 19, kNoRole, QPalette::Active, 0xC8D0D4},
    {"clBtnHighlight", 20, QPalette::Light, QPalette::Active, 0xFFFFFF},
    {"cl3DDkShadow", 21, QPalette::Shadow, QPalette::Active, 0x404040},
    {"cl3DLight", 22, QPalette::Midlight, QPalette::Active, 0xC8D0D4},
    {"clInfoText", 23, QPalette::ToolTipText, QPalette::Active, 0x000000},
    {"clInfoBk", 24, QPalette::ToolTipBase, QPalette::Active, 0xE1FFFF},
    {"clHotLight", 26, QPalette::Link, QPalette::Active, 0x800000},
    {"clGradientActiveCaption", 27, kNoRole, QPalette::Active, 0xF0CAA6},
    {"clGradientInactiveCaption", 28, kNoRole, QPalette::Active, 0xC0C0C0},
    {"clMenuHighlight", 29, QPalette::Highlight, QPalette::Active, 0xC56A31},
    {"clMenuBar", 30, QPalette::Window, QPalette::Active, 0xD8E9EC},
};

QColor PlainColor(quint32 value) {
    // The lowest byte is taken as red, the next as green, the third as blue, and the top byte is
    // dropped.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor SystemColorNow(const SystemColor& entry) {
    // Without a running GUI application, or for rows with kNoRole, the fixed value from the table
    // is used instead.
    if (entry.role != kNoRole && qGuiApp)
        return QGuiApplication::palette().color(entry.group, QPalette::ColorRole(entry.role)).toRgb();
    return PlainColor(entry.fallback);
}

bool AllDigits(QStringView digits, int base) {
    if (digits.isEmpty())
        return false;
    for (QChar c : digits) {
        const bool decimal = c >= u'0' && c <= u'9';
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        // Qt's number conversion alone would let through forms such as signs or blanks. This check
        // accepts only plain digits, and an empty digit string is refused.
        if (!decimal && !(base == 16 && hex))
            return false;
    }
    return true;
}

// Parses a colour number; nullopt when the text is not a number of 32 bits.
std::optional<quint32> ParseColorNumber(QStringView text) {
    if (text.startsWith(u'$') || text.startsWith(u"0x", Qt::CaseInsensitive)) {
        const QStringView digits = text.mid(text.startsWith(u'$') ? 1 : 2);
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok, 16);
        // Both the digit check and the range are required, so "$" alone, "0x" alone and nine
        // significant hex digits all fail.
        if (!AllDigits(digits, 16) || !ok || value > 0xFFFFFFFFu)
            return std::nullopt;
        return quint32(value);
    }
    // Decimal: colour numbers are signed 32-bit values, so system colours read as negative numbers.
    const QStringView digits = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
    bool ok = false;
    // The whole text, sign included, is converted, while only the digits after the sign are
    // checked.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!AllDigits(digits, 10) || !ok || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    // Example: "-2147483633" becomes 0x8000000F, the system colour 15 (clBtnFace). "-1" becomes
    // 0xFFFFFFFF, whose top byte is not the system flag, so it reads as white.
    return quint32(qint32(value));
}

} // namespace

quint32 ColorToWinValue(const QColor& color) {
    // An invalid QColor is written as black, which is value 0.
    const QRgb rgb = color.isValid() ? color.rgb() : qRgb(0, 0, 0);
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

QColor WinValueToColor(quint32 value, bool* ok) {
    if (ok)
        *ok = true;
    // Only a top byte of exactly 0x80 marks a system colour. The low three bytes pick the row by
    // its index, and a number that matches no row gives an invalid colour with ok set to false.
    if ((value & 0xFF000000) == kSystemColorFlag) {
        for (const SystemColor& entry : kSystemColors)
            if (entry.index == (value & 0x00FFFFFF))
                return SystemColorNow(entry);
        if (ok)
            *ok = false;
        return QColor();
    }
    // Other flag bytes (palette entries) carry the colour in the low three bytes.
    return PlainColor(value & 0x00FFFFFF);
}

QString ColorToText(const QColor& color) {
    const quint32 value = ColorToWinValue(color);
    for (const NamedColor& named : kNamedColors)
        if (named.value == value)
            return QString::fromLatin1(named.name);
    // Example: QColor(1, 2, 3) matches no named value and is written as "$00030201".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QColor TextToColor(const QString& text, bool* ok) {
    const QString trimmed = text.trimmed();
    // ok starts true and is cleared only by a failed system-number lookup or by text that matches
    // nothing.
    if (ok)
        *ok = true;
    // Names are matched regardless of case after trimming, so " CLRED " reads as red. Plain names
    // are tried before system names.
    for (const NamedColor& named : kNamedColors)
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return PlainColor(named.value);
    for (const SystemColor& entry : kSystemColors)
        if (trimmed.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return SystemColorNow(entry);
    if (const std::optional<quint32> value = ParseColorNumber(trimmed))
        return WinValueToColor(*value, ok);
    if (ok)
        *ok = false;
    return QColor();
}
