#pragma once

#include <QDialog>

// The settings window: POV-Ray's location and the corps database addresses.
class TFormConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfig(QWidget* parent = nullptr);
    void FormCreate();

signals:
    // Raised whenever the POV-Ray executable path is worked out (at start and after OK).
    void povRayPathResolved(const QString& path);
};

extern TFormConfig* FormConfig;
