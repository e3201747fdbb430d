/*
 * Shows designer messages and yes/no warnings through replaceable functions held in function-local
 * statics. While none is set, a modal QMessageBox over the active window is used.
 * ScopedDesignerMessages installs both functions for its lifetime and restores the previous ones
 * when destroyed, so nested scopes unwind in reverse order.
 */
#include "designer/DesignerMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// Created on first use, so a call made from another file's static initialisation still finds a
// constructed object.
DesignerMessageDisplay& messageDisplay() {
    static DesignerMessageDisplay display;
    return display;
}
DesignerQuestionDisplay& questionDisplay() {
    static DesignerQuestionDisplay display;
    return display;
}
} // namespace

void ShowDesignerMessage(const QString& text) {
    if (messageDisplay()) {
        messageDisplay()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool AskDesignerWarning(const QString& text) {
    if (questionDisplay())
        return questionDisplay()(text);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Any result other than Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

DesignerMessageDisplay SetDesignerMessageDisplay(DesignerMessageDisplay display) {
    // Returns the display that was replaced, which is what the scope guard keeps in order to
    // restore it.
    return std::exchange(messageDisplay(), std::move(display));
}

DesignerQuestionDisplay SetDesignerQuestionDisplay(DesignerQuestionDisplay display) {
    return std::exchange(questionDisplay(), std::move(display));
}

ScopedDesignerMessages::ScopedDesignerMessages(DesignerMessageDisplay messages,
                                               DesignerQuestionDisplay questions)
    : m_previousMessages(SetDesignerMessageDisplay(std::move(messages))),
      m_previousQuestions(SetDesignerQuestionDisplay(std::move(questions))) {}

ScopedDesignerMessages::~ScopedDesignerMessages() {
    SetDesignerMessageDisplay(std::move(m_previousMessages));
    SetDesignerQuestionDisplay(std::move(m_previousQuestions));
}
