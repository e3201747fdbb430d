#pragma once

class QObject;

// What the main window needs of a designer window: show it modally, or render at once.
// The designers live in libraries above the shell, so the main window reaches them through this.
class DesignerLink {
public:
    virtual ~DesignerLink() = default;
    virtual void showDesignerModal() = 0;
    virtual void Button_RaytraceClick(QObject* sender) = 0;
};
