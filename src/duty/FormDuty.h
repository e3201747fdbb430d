#pragma once

#include "designer/DesignerWindow.h"

// The duty uniform designer.
class TFormDuty : public DesignerWindow {
    Q_OBJECT
public:
    explicit TFormDuty(QWidget* parent = nullptr);
    void FormCreate() {}
    void Button_RaytraceClick(QObject* sender) override;
};

extern TFormDuty* FormDuty;
