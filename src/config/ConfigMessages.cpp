/*
 * Shows configuration messages either through a replaceable display function or, when none is set,
 * as a critical message box over the active window.
 */
#include "config/ConfigMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// A function-local static, created empty on first use and shared by both functions below.
ConfigMessageDisplay& currentDisplay() {
    static ConfigMessageDisplay display;
    return display;
}
} // namespace

void ShowConfigMessage(const QString& text) {
    if (currentDisplay()) {
        currentDisplay()(text);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("KAV 2"), text, QMessageBox::Ok);
}

ConfigMessageDisplay SetConfigMessageDisplay(ConfigMessageDisplay display) {
    // Returns the replaced display so a caller can put it back later; passing an empty one
    // restores the message box.
    ConfigMessageDisplay previous = std::move(currentDisplay());
    currentDisplay() = std::move(display);
    return previous;
}
