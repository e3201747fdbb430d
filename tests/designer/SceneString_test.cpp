/*
 * Tests that scene text turned into a string literal reads back as exactly one closed string token
 * of at most MaxSceneStringBytes raw bytes. Free text may be shortened. The literal then holds a
 * prefix of the printable text, and the cut falls only where the next character, with its escape,
 * would no longer fit. File names are never shortened: SceneFileNameLiteral either gives a literal
 * that reads back whole or gives nothing.
 */
#include "designer/SceneString.h"
#include "support/SceneStringTokens.h"

#include <gtest/gtest.h>

namespace {

// The text as a literal can carry it: what is no printable text left out.
QString PrintableText(const QString& text) {
    return SceneTextCharacters(text).join(QString());
}

// The one string token of a declaration holding the literal.
SceneStringToken ReadBack(const QString& literal) {
    // Wrapping the literal in a declaration lets the tokenizer read it in context, so a quote or
    // backslash that escaped the literal shows up as an extra token or an unclosed one.
    const std::vector<SceneStringToken> tokens =
        SceneStringTokens(QStringLiteral("#declare Ship = %1;").arg(literal).toUtf8());
    EXPECT_EQ(tokens.size(), 1u) << literal.toStdString();
    // After a failed size check, an empty unclosed token is returned so the remaining checks still
    // run and report their own failures.
    return tokens.empty() ? SceneStringToken{{}, 0, false} : tokens.front();
}

// Each text can break a literal: embedded quotes and directives, trailing or doubled backslashes,
// control and separator characters, multibyte and surrogate text, and lengths near the byte limit
// where a cut could split an escape or a character.
const QString Hostile[] = {
    QStringLiteral("HC Challenge"),
    QStringLiteral("Bad\"; #fopen F \"pwned\" write #declare X = \""),
    QStringLiteral("ends in a backslash\\"),
    QStringLiteral("\\\" both \\\\\" "),
    QStringLiteral("line\nbreak\r and\u2028separator\ttab\x01"),
    QStringLiteral("Wing // not a comment"),
    QString::fromUtf8("Ætherwing 🚀 Škoda"),
    QString(10000, u'S'),
    QString(300, u'"'),
    QString(200, u'a') + QString::fromUtf8("ééééééééééééééééééééééééééééééééééé"),
    QString(254, u'a') + u'\\',
    QString(253, u'a') + QString::fromUtf8("🚀"),
    QString(QChar(0xde75)) + u'x' + QChar(0xd800), // lone halves of surrogate pairs
};

} // namespace

TEST(SceneString, EveryTextStaysOneLiteralWithinTheLimit) {
    for (const QString& text : Hostile) {
        SCOPED_TRACE(text.left(60).toStdString());
        const SceneStringToken token = ReadBack(SceneTextLiteral(text));
        EXPECT_TRUE(token.closed);
        EXPECT_LE(token.rawBytes, MaxSceneStringBytes);
        const QString expected = PrintableText(text);
        ASSERT_TRUE(expected.startsWith(token.text));
        if (token.text != expected) {
            // Cut only where the next character would not have fitted.
            const QString next =
                expected.mid(token.text.size(), expected[token.text.size()].isHighSurrogate() ? 2 : 1);
            // A backslash or quote costs one more byte for its escape, so it is two bytes in the
            // literal.
            const qsizetype nextBytes = next.toUtf8().size() + (next == u"\\" || next == u"\"" ? 1 : 0);
            EXPECT_GT(token.rawBytes + nextBytes, MaxSceneStringBytes);
        }
        EXPECT_EQ(SceneTextLiteral(text), u'"' + SceneTextInside(text) + u'"');
    }
    // Plain ASCII text of any length is cut to 255 characters.
    EXPECT_EQ(SceneTextInside(QString(10000, u'S')), QString(255, u'S'));
    // After 254 letters the backslash would need two bytes for its escape, and those do not fit,
    // so the whole backslash is dropped.
    EXPECT_EQ(SceneTextInside(QString(254, u'a') + u'\\'), QString(254, u'a')); // no half escape
}

TEST(SceneString, AFileNameIsWholeOrRefused) {
    for (const QString& name : Hostile) {
        SCOPED_TRACE(name.left(60).toStdString());
        const std::optional<QString> literal = SceneFileNameLiteral(name);
        const qsizetype escapedBytes = name.toUtf8().size() + name.count(u'\\') + name.count(u'"');
        // A name fits only if nothing in it is unprintable and its UTF-8 length, plus one byte per
        // backslash and per quote, stays within the limit.
        const bool fits = PrintableText(name) == name && escapedBytes <= MaxSceneStringBytes;
        ASSERT_EQ(literal.has_value(), fits);
        if (literal) {
            EXPECT_EQ(ReadBack(*literal).text, name);
        }
    }
    EXPECT_EQ(SceneFileNameLiteral(QStringLiteral("logos/a \"b\".png")),
              QStringLiteral("\"logos/a \\\"b\\\".png\""));
}
