#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>

class QThread;
class LoopbackHttpWorker;

// A small HTTP/1.1 server on the loopback address for tests of the database import. It runs on a
// thread of its own, so a test may block (for example waiting for a child process) while it answers.
// Each request path (with its query) has a canned response; an unknown path gets 404.
class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml; charset=utf-8";
        bool neverAnswer = false; // accept the request and say nothing, keeping the connection open
        bool endlessBody = false; // send headers without a length, then body data until the client leaves
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "/record?pin=7" and the like.
    void setResponse(const QString& pathAndQuery, const Response& response);
    void setXml(const QString& pathAndQuery, const QByteArray& xml) {
        setResponse(pathAndQuery, Response{200, xml});
    }

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    // Points a program folder's settings file at this server as the record service: a PIN N is
    // asked for as "/kavbackend.xml?record=N".
    void useAsRecordService(const QString& settingsFile) const;
    // The path and query of every request received so far, in order.
    QStringList requests() const;

private:
    friend class LoopbackHttpWorker;
    Response responseFor(const QString& pathAndQuery);

    mutable QMutex m_mutex;
    QHash<QString, Response> m_responses;
    QStringList m_requests;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
    LoopbackHttpWorker* m_worker = nullptr;
};
