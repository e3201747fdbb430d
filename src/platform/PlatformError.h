#pragma once

#include <QString>
#include <stdexcept>

// A failure of the platform (a file that cannot be read or written, a damaged mesh or picture).
// It ends the current handler; the top-level handler shows message() and the program goes on.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
