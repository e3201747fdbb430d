// The escaping of texts and file names into the string literals of a scene: whatever the text,
// the literal read back as POV-Ray reads it is one string token within POV-Ray's limit, holding
// the text (what is no printable text left out), cut only where the next character would not fit;
// a file name is either refused or held exactly.

#include "../tests/support/SceneStringTokens.h"
#include "FuzzCheck.h"

#include "designer/SceneString.h"

namespace {

// The text from the input: UTF-8 as files and the database give it, or UTF-16 units as they are
// (lone surrogates included), chosen by the first byte.
QString InputText(const uint8_t* data, size_t size) {
    if (size == 0)
        return {};
    if (data[0] & 1) {
        QString text;
        for (size_t i = 1; i + 1 < size; i += 2)
            text += QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
}

qsizetype LiteralBytes(const QString& characters) {
    return characters.toUtf8().size() + characters.count(u'\\') + characters.count(u'"');
}

SceneStringToken OnlyToken(const QString& literal) {
    const std::vector<SceneStringToken> tokens =
        SceneStringTokens(QByteArray("#declare Name = ") + literal.toUtf8() + ";");
    FUZZ_CHECK(tokens.size() == 1);
    FUZZ_CHECK(tokens.front().closed);
    FUZZ_CHECK(tokens.front().rawBytes <= MaxSceneStringBytes);
    return tokens.front();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = InputText(data, size);
    const QStringList carried = SceneTextCharacters(text);
    const QString expected = carried.join(QString());

    const SceneStringToken token = OnlyToken(SceneTextLiteral(text));
    FUZZ_CHECK(expected.startsWith(token.text));
    if (token.text != expected) {
        // Cut: the next character would not have fitted.
        qsizetype at = 0, bytes = 0;
        for (; at < carried.size() && bytes + LiteralBytes(carried[at]) <= MaxSceneStringBytes; ++at)
            bytes += LiteralBytes(carried[at]);
        FUZZ_CHECK(at < carried.size());
        FUZZ_CHECK(token.text == QStringList(carried.mid(0, at)).join(QString()));
    }

    const std::optional<QString> name = SceneFileNameLiteral(text);
    if (name)
        FUZZ_CHECK(OnlyToken(*name).text == text);
    else
        FUZZ_CHECK(expected != text || LiteralBytes(text) > MaxSceneStringBytes);
    return 0;
}
