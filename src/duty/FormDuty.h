#pragma once

#include "designer/DesignerWindow.h"

// The duty uniform designer.
class TFormDuty : public DesignerWindow {
    Q_OBJECT
public:
    explicit TFormDuty(QWidget* parent = nullptr);
    void FormCreate() {}
    // Render (FormDutyRender.cpp).
    void Button_RaytraceClick(QObject* sender) override;
    void WriteDutyScene();
    // Designer profile buttons (FormDutyProfile.cpp).
    void Button_LoadProfileClick();
    void Button_SaveProfileClick();
    void Button_ResetProfileClick();
};

extern TFormDuty* FormDuty;
