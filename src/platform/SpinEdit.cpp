#include "platform/SpinEdit.h"

#include <QLineEdit>

#include <algorithm>

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setValue(minimum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAccelerated(true);
}

QValidator::State SpinEdit::validate(QString& input, int& pos) const {
    // Any text may stand while the user types; the rule is applied when the field is read or left.
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void SpinEdit::settleText() {
    bool ok = false;
    const QString text = cleanText().trimmed();
    const qlonglong typed = text.toLongLong(&ok);
    int settled = minimum();
    if (ok)
        settled = static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum()));
    // setValue() alone does nothing when the value is unchanged but the text is not.
    if (settled == value())
        lineEdit()->setText(textFromValue(settled));
    else
        setValue(settled);
}

int SpinEdit::readValue() {
    if (lineEdit()->text() != textFromValue(value()))
        settleText();
    return value();
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    settleText();
    QSpinBox::focusOutEvent(event);
}
