#pragma once

#include <QString>

class QObject;

// What the main window needs of a designer window: show it modally, or render at once.
// The designers live in libraries above the shell, so the main window reaches them through this.
class DesignerLink {
public:
    virtual ~DesignerLink() = default;
    virtual void showDesignerModal() = 0;
    // Makes sure the designer has read its meshes and pictures (they are read at first use, or in
    // the program's idle time after start-up) before it renders without being shown.
    virtual void EnsureCreated() {}
    virtual void Button_RaytraceClick(QObject* sender) = 0;
    // Whether the designer's settings hold changes not saved to a designer profile, and how the
    // question before they are lost names them ("the helmet designer").
    virtual bool hasUnsavedChanges() { return false; }
    virtual QString unsavedChangesName() const { return QString(); }
};
