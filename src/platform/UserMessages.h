#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// How the program talks to the user outside its own windows: plain message boxes with an OK button,
// Yes/No warning questions, and opening documents and addresses with the desktop's default
// handler. Each goes through a replaceable function, so that batch runs and tests can take the
// text instead of a modal box.

// Shows text in a plain message box with an OK button.
void ShowMessage(const QString& text);
// Asks text in a warning box with the buttons Yes and No; true for Yes.
bool AskYesNo(const QString& text);
// Opens a document or address (file, web page, mailto:) with the desktop's default "open" action.
// The program does not wait for it and ignores its result.
void OpenDocument(const QUrl& target);

using MessageHandler = std::function<void(const QString&)>;
using QuestionHandler = std::function<bool(const QString&)>;
using OpenHandler = std::function<void(const QUrl&)>;

// Each setter returns the handler it replaces; an empty function restores the default.
MessageHandler SetMessageHandler(MessageHandler handler);
QuestionHandler SetQuestionHandler(QuestionHandler handler);
OpenHandler SetOpenHandler(OpenHandler handler);

// Replaces the message and question handlers for the lifetime of the object (tests, the batch mode).
class ScopedUserMessages {
public:
    explicit ScopedUserMessages(MessageHandler messages, QuestionHandler questions = {});
    ~ScopedUserMessages();
    ScopedUserMessages(const ScopedUserMessages&) = delete;
    ScopedUserMessages& operator=(const ScopedUserMessages&) = delete;

private:
    MessageHandler m_previousMessages;
    QuestionHandler m_previousQuestions;
};
