#include "designer/SceneString.h"

namespace {

bool Printable(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return QChar::isPrint(c) && category != QChar::Separator_Line && category != QChar::Separator_Paragraph &&
           category != QChar::Other_Surrogate;
}

int Utf8Bytes(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Appends the escaped text to `inside` while it fits; false when a character was left out
// (cut off or not printable).
bool AppendEscaped(const QString& text, QString& inside) {
    bool whole = true;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character by its code point; a lone half of a surrogate pair is no character.
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        if (!Printable(c)) {
            whole = false;
            continue;
        }
        const bool escaped = c == U'\\' || c == U'"';
        const int size = Utf8Bytes(c) + (escaped ? 1 : 0);
        if (bytes + size > MaxSceneStringBytes)
            return false;
        bytes += size;
        if (escaped)
            inside += u'\\';
        inside += QString::fromUcs4(&c, 1);
    }
    return whole;
}

} // namespace

QString SceneTextInside(const QString& text) {
    QString inside;
    AppendEscaped(text, inside);
    return inside;
}

QString SceneTextLiteral(const QString& text) {
    return u'"' + SceneTextInside(text) + u'"';
}

std::optional<QString> SceneFileNameLiteral(const QString& fileName) {
    QString inside;
    if (!AppendEscaped(fileName, inside))
        return std::nullopt;
    return u'"' + inside + u'"';
}
