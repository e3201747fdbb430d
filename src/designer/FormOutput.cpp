#include "designer/FormOutput.h"

TFormOutput* FormOutput = nullptr;

TFormOutput::TFormOutput(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Window) {
    setObjectName(QStringLiteral("FormOutput"));
    setWindowTitle(QStringLiteral("KAV 2 Output"));
}
