#include "platform/UserMessages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace {
MessageHandler& messageHandler() {
    static MessageHandler handler;
    return handler;
}
QuestionHandler& questionHandler() {
    static QuestionHandler handler;
    return handler;
}
OpenHandler& openHandler() {
    static OpenHandler handler;
    return handler;
}

QWidget* dialogParent() {
    return QApplication::activeWindow();
}
} // namespace

void ShowMessage(const QString& text) {
    if (messageHandler()) {
        messageHandler()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    dialogParent());
    box.exec();
}

bool AskYesNo(const QString& text) {
    if (questionHandler())
        return questionHandler()(text);
    return QMessageBox::warning(dialogParent(), QApplication::applicationDisplayName(), text,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void OpenDocument(const QUrl& target) {
    if (openHandler()) {
        openHandler()(target);
        return;
    }
    QDesktopServices::openUrl(target);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(messageHandler(), handler);
}
QuestionHandler SetQuestionHandler(QuestionHandler handler) {
    return std::exchange(questionHandler(), handler);
}
OpenHandler SetOpenHandler(OpenHandler handler) {
    return std::exchange(openHandler(), handler);
}

ScopedUserMessages::ScopedUserMessages(MessageHandler messages, QuestionHandler questions)
    : m_previousMessages(SetMessageHandler(std::move(messages))),
      m_previousQuestions(SetQuestionHandler(std::move(questions))) {}

ScopedUserMessages::~ScopedUserMessages() {
    SetMessageHandler(std::move(m_previousMessages));
    SetQuestionHandler(std::move(m_previousQuestions));
}
