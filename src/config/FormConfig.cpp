#include "config/FormConfig.h"

TFormConfig* FormConfig = nullptr;

TFormConfig::TFormConfig(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormConfig"));
    setFixedSize(532, 351);
}

void TFormConfig::FormCreate() {}
