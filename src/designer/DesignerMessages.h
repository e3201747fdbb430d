#pragma once

#include <QString>
#include <functional>

// The message boxes of the designers (refusals, missing files, POV-Ray's report, profile checks).
// They go through two replaceable displays so that tests capture them and the batch mode writes
// them to standard error instead of showing a box.

// Shows a plain message box with an OK button.
void ShowDesignerMessage(const QString& text);
// Asks with a warning box with the buttons Yes and No; true when the answer is Yes.
bool AskDesignerWarning(const QString& text);

using DesignerMessageDisplay = std::function<void(const QString& text)>;
using DesignerQuestionDisplay = std::function<bool(const QString& text)>;

// Replace the displays; an empty function restores the message boxes. Each returns the display
// it replaced.
DesignerMessageDisplay SetDesignerMessageDisplay(DesignerMessageDisplay display);
DesignerQuestionDisplay SetDesignerQuestionDisplay(DesignerQuestionDisplay display);

// Replaces both displays for the lifetime of the object (tests, the batch mode).
class ScopedDesignerMessages {
public:
    ScopedDesignerMessages(DesignerMessageDisplay messages, DesignerQuestionDisplay questions = {});
    ~ScopedDesignerMessages();
    ScopedDesignerMessages(const ScopedDesignerMessages&) = delete;
    ScopedDesignerMessages& operator=(const ScopedDesignerMessages&) = delete;

private:
    DesignerMessageDisplay m_previousMessages;
    DesignerQuestionDisplay m_previousQuestions;
};
