#pragma once

#include <QDialog>

// The render output window: shows the rendered picture and saves it.
class TFormOutput : public QDialog {
    Q_OBJECT
public:
    explicit TFormOutput(QWidget* parent = nullptr);
    void FormCreate() {}
};

extern TFormOutput* FormOutput;
