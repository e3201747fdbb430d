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

// The window a message speaks for, which its box stands over (the desktop keeps the box with that
// window and out of the task bar): the modal window in front, else the active window, else the
// main window. Just after a file dialog closes no window, or the hidden dialog, is active: the
// desktop gives the focus back a moment later.
QWidget* dialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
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
