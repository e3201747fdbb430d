#pragma once

#include "designer/DesignerWindow.h"

// The dress uniform designer.
class TFormDress : public DesignerWindow {
    Q_OBJECT
public:
    explicit TFormDress(QWidget* parent = nullptr);
    void FormCreate() {}
    void Button_RaytraceClick(QObject* sender) override;
};

extern TFormDress* FormDress;
