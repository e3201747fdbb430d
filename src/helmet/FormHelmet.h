#pragma once

#include "designer/DesignerWindow.h"

class QLineEdit;

// The pilot helmet designer. Its nametag field carries the member's callsign.
class TFormHelmet : public DesignerWindow {
    Q_OBJECT
public:
    explicit TFormHelmet(QWidget* parent = nullptr);
    // The last creation handler of start-up: shows the main window and hides the loading window.
    void FormCreate();
    void Button_RaytraceClick(QObject* sender) override;

    QLineEdit* Edit_Nametag;
};

extern TFormHelmet* FormHelmet;
