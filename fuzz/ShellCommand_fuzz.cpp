// The batch commands --list prints: whatever bytes a member's file name holds, each command is one
// line, and a POSIX shell reads it back as exactly the words it was made from (or, for a name with
// a control character, no command is printed at all).

#include "FuzzCheck.h"

#include "roster/CommandText.h"

#include <QList>
#include <QStringDecoder>
#include <optional>

using namespace roster;

namespace {

// Characters a POSIX shell takes literally outside quotes, in every position of a word.
bool IsPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           QByteArrayView("_@%+=:,./-").contains(c) || static_cast<unsigned char>(c) >= 0x80;
}

// The words of a command line as a POSIX shell reads them, for lines made only of blanks between
// words, plain characters, single-quoted parts and backslash-escaped characters. Anything else a
// shell would act on (an expansion, an operator, a comment) answers no words at all.
std::optional<QList<QByteArray>> ShellWords(const QByteArray& line) {
    QList<QByteArray> words;
    QByteArray word;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const qsizetype end = line.indexOf('\'', i + 1);
            if (end < 0)
                return std::nullopt;
            word += line.mid(i + 1, end - i - 1);
            i = end;
            inWord = true;
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] != '\n') {
            word += line[++i];
            inWord = true;
        } else if (IsPlain(c)) {
            word += c;
            inWord = true;
        } else {
            return std::nullopt;
        }
    }
    if (inWord)
        words << word;
    return words;
}

void CheckName(const QString& name) {
    const QString program = QStringLiteral("/opt/club tools/kav2");
    const QStringList arguments{
        QStringLiteral("--member"),  QStringLiteral("/club/") + name + QStringLiteral(".kav"),
        QStringLiteral("--render"),  QStringLiteral("duty"),
        QStringLiteral("--profile"), QStringLiteral("/club/looks ") + name + QStringLiteral("/duty.kdu"),
        QStringLiteral("--output"),  name + QStringLiteral("-duty.png")};
    const QString line = ShellCommandLine(program, arguments);
    if (line.isEmpty()) {
        FUZZ_CHECK(HoldsControlCharacter(name));
        return;
    }
    const QByteArray bytes = line.toUtf8();
    FUZZ_CHECK(!bytes.contains('\n') && !bytes.contains('\r'));
    const std::optional<QList<QByteArray>> words = ShellWords(bytes);
    FUZZ_CHECK(words.has_value());
    FUZZ_CHECK(words->size() == arguments.size() + 1);
    FUZZ_CHECK(words->at(0) == program.toUtf8());
    for (qsizetype i = 0; i < arguments.size(); ++i)
        FUZZ_CHECK(words->at(i + 1) == arguments[i].toUtf8());
    // The first word is never an assignment.
    FUZZ_CHECK(!words->at(0).contains('=') || bytes.startsWith('\''));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = InputBytes(data, size);
    // A file name's bytes as this system decodes them, and as single bytes (every control
    // character from U+0000 to U+00FF among them).
    QStringDecoder utf8(QStringDecoder::Utf8);
    CheckName(utf8.decode(bytes));
    CheckName(QString::fromLatin1(bytes));
    // The name also as the program itself.
    const QString name = utf8.decode(bytes);
    const QString line = ShellCommandLine(name, {QStringLiteral("--list")});
    if (!line.isEmpty()) {
        const std::optional<QList<QByteArray>> words = ShellWords(line.toUtf8());
        FUZZ_CHECK(words && words->size() == 2 && words->at(0) == name.toUtf8());
    }
    return 0;
}
