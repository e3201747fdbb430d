#pragma once

// A small reader of the string literals in a line of scene language, as POV-Ray reads them: a
// literal runs from a double quote to the next double quote that no backslash escapes; a
// backslash escapes the character after it; POV-Ray refuses a literal whose bytes between the
// quotes, as they stand in the file, number more than 255. Used by the tests and the fuzz target
// of the scene string escaping to read back what a writer put into a scene.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct SceneStringToken {
    QString text;       // the value, escapes resolved
    qsizetype rawBytes; // the bytes between the quotes in the file
    bool closed;        // false: the line ended inside the literal
};

inline std::vector<SceneStringToken> SceneStringTokens(const QByteArray& line) {
    std::vector<SceneStringToken> tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/')
            break; // a comment to the end of the line
        if (line[i] != '"') {
            ++i;
            continue;
        }
        const qsizetype start = ++i;
        QByteArray value;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && i + 1 < line.size()) {
                const char next = line[i + 1];
                switch (next) {
                case 'n':
                    value += '\n';
                    break;
                case 't':
                    value += '\t';
                    break;
                case 'r':
                    value += '\r';
                    break;
                case 'a':
                    value += '\a';
                    break;
                case 'b':
                    value += '\b';
                    break;
                case 'f':
                    value += '\f';
                    break;
                case 'v':
                    value += '\v';
                    break;
                case '0':
                    value += '\0';
                    break;
                default:
                    value += next;
                    break; // \\, \", \' and the rest stand for themselves
                }
                i += 2;
                continue;
            }
            value += c;
            ++i;
        }
        tokens.push_back({QString::fromUtf8(value), i - start, closed});
        ++i; // past the closing quote
    }
    return tokens;
}

// The characters of a text that a literal can carry, one code point each: printable text, no line
// or paragraph separators, no lone half of a surrogate pair.
inline QStringList SceneTextCharacters(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character += text[++i];
        const char32_t c = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                 : character[0].unicode();
        const QChar::Category category = QChar::category(c);
        if (QChar::isPrint(c) && category != QChar::Separator_Line &&
            category != QChar::Separator_Paragraph && category != QChar::Other_Surrogate)
            characters << character;
    }
    return characters;
}
