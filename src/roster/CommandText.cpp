/*
 * Turns names the program did not choose into text fit for a shell line or a terminal. Control
 * characters are found by IsControlCharacter, which ShellCommandLine uses to refuse a whole
 * command and EscapedText uses to escape single characters. EscapedFileName decodes a name's bytes
 * as UTF-8 one character at a time and passes each decoded character through EscapedText.
 */
#include "roster/CommandText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace roster {

bool IsControlCharacter(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

bool HoldsControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

QString ShellCommandLine(const QString& program, const QStringList& arguments) {
    // '=' is left out for the program: "A=B" in the first place would be an assignment.
    static const QRegularExpression plainProgram(QStringLiteral(R"(^[A-Za-z0-9_@%+:,./-]+$)"));
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z0-9_@%+=:,./-]+$)"));
    auto quote = [](const QString& word, const QRegularExpression& safe) {
        // An empty word fails both patterns, which need at least one character, so it comes out as
        // '' and stays one shell word.
        if (safe.match(word).hasMatch())
            return word;
        QString quoted = word;
        // A single quote cannot stand inside single quotes, so each one closes the quote, adds an
        // escaped quote and reopens: it's becomes 'it'\''s'.
        quoted.replace(u'\'', QStringLiteral("'\\''"));
        return u'\'' + quoted + u'\'';
    };
    if (HoldsControlCharacter(program))
        return {};
    QStringList words{quote(program, plainProgram)};
    for (const QString& argument : arguments) {
        if (HoldsControlCharacter(argument))
            return {};
        words << quote(argument, plain);
    }
    return words.join(u' ');
}

QString EscapedText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (IsControlCharacter(c))
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

QString EscapedFileName(const QByteArray& name) {
    QString escaped;
    for (qsizetype i = 0; i < name.size();) {
        // One character's bytes, as its first byte announces them, if they decode as UTF-8.
        const uchar lead = static_cast<uchar>(name[i]);
        // Example: lead 0xC3 gives 2, 0xE2 gives 3; a stray continuation byte such as 0x80 also
        // gives 2 and then fails to decode.
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString character = utf8.decode(name.mid(i, length));
        // The bound check catches a character cut off at the end of the name, where mid returns
        // fewer bytes than the lead byte announced.
        if (i + length <= name.size() && !utf8.hasError()) {
            escaped += EscapedText(character);
            i += length;
        } else {
            // Only the lead byte is escaped and reading resumes at the next byte, so valid
            // characters after a bad byte still appear as text.
            escaped += QStringLiteral("\\x%1").arg(lead, 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return escaped;
}

} // namespace roster
