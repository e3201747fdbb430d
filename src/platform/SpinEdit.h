#pragma once

#include <QSpinBox>

// A spin edit with the program's limits rule: a value set outside the limits stores the nearest
// limit, a typed value is brought inside the limits when the field loses the focus, and text that
// is not a number reads as the lower limit and is replaced by it.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    // The value the field holds now, after applying the rule above to the text being edited.
    int readValue();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    void settleText();
};
