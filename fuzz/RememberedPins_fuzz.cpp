// The remembered PINs file: whatever it holds, the list stays within its capacity, and what is
// saved reads back as the same members.

#include "FuzzCheck.h"

#include "shell/RememberedPins.h"

#include <QStringDecoder>

namespace {

void CheckText(const QString& text) {
    const RememberedPins::Loaded first = RememberedPins::fromText(text);
    FUZZ_CHECK(first.pins.count() <= RememberedPins::Capacity);
    const QString saved = first.pins.toText();
    const RememberedPins::Loaded second = RememberedPins::fromText(saved);
    // The members read come back first, in order; lines a load did not read follow them.
    FUZZ_CHECK(second.pins.count() >= first.pins.count());
    for (int i = 0; i < first.pins.count(); ++i)
        FUZZ_CHECK(second.pins.entries()[i] == first.pins.entries()[i]);
    if (first.error.isEmpty()) {
        FUZZ_CHECK(second.error.isEmpty());
        FUZZ_CHECK(second.pins.count() == first.pins.count());
        FUZZ_CHECK(second.pins.toText() == saved);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = InputBytes(data, size);
    // Both ways a file's bytes become text: UTF-8, and the single-byte code page of older files.
    QStringDecoder utf8(QStringDecoder::Utf8);
    CheckText(utf8.decode(bytes));
    CheckText(QString::fromLatin1(bytes));
    return 0;
}
