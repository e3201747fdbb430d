/*
 * Serves canned HTTP answers from a worker object that lives on the server's own thread. The
 * constructor blocks until the worker listens; the destructor blocks until it has closed
 * everything, then ends the thread. Each connection buffers its request until the blank line after
 * the headers, then looks up the target under the mutex. It then writes the canned response, says
 * nothing, or streams data endlessly.
 */
#include "support/LoopbackHttpServer.h"

#include "platform/IniFile.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

class LoopbackHttpWorker : public QObject {
public:
    explicit LoopbackHttpWorker(LoopbackHttpServer* owner) : m_owner(owner) {}

    quint16 listen() {
        // The server is created on the worker thread as the worker's child, so the listener and
        // its sockets belong to that thread.
        m_server = new QTcpServer(this);
        // Port 0 lets the system pick a free port; on failure 0 is returned, and baseUrl then
        // names port 0.
        if (!m_server->listen(QHostAddress::LocalHost, 0))
            return 0;
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                serve(socket);
        });
        return m_server->serverPort();
    }

    void stop() {
        delete m_server; // closes the listening socket and every connection (its children)
        m_server = nullptr;
    }

private:
    void serve(QTcpSocket* socket) {
        auto* request = new QByteArray;
        // The buffer is freed when its socket is destroyed.
        QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            // Once the end of the headers has arrived, the request has been handled, so later
            // bytes such as a body are ignored.
            if (request->contains("\r\n\r\n"))
                return; // already answered; ignore anything more
            request->append(socket->readAll());
            if (request->contains("\r\n\r\n"))
                answer(socket, *request);
        });
    }

    void answer(QTcpSocket* socket, const QByteArray& request) {
        // The target is the second word of the request line: "GET /record?pin=7 HTTP/1.1" gives
        // "/record?pin=7".
        const QList<QByteArray> firstLine = request.left(request.indexOf("\r\n")).split(' ');
        const QString target = firstLine.size() >= 2 ? QString::fromUtf8(firstLine[1]) : QString();
        const LoopbackHttpServer::Response response = m_owner->responseFor(target);
        if (response.neverAnswer)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                          " Canned\r\nContent-Type: " + response.contentType + "\r\nConnection: close\r\n";
        if (!response.endlessBody) {
            socket->write(head + "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n" +
                          response.body);
            socket->disconnectFromHost();
            return;
        }
        socket->write(head + "\r\n");
        const QByteArray chunk(64 * 1024, 'x');
        socket->write("<record>");
        socket->write(chunk);
        // Each time the unsent data drops below one chunk, another chunk is queued, so the body
        // never ends while the client stays connected.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk.size())
                socket->write(chunk);
        });
    }

    LoopbackHttpServer* m_owner;
    QTcpServer* m_server = nullptr;
};

LoopbackHttpServer::LoopbackHttpServer() : m_thread(std::make_unique<QThread>()) {
    m_worker = new LoopbackHttpWorker(this);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    // Blocking until listen has returned makes m_port valid before the constructor ends.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // stop runs on the worker thread, where the server lives; the worker is deleted only after
    // that thread has finished.
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->stop(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
}

void LoopbackHttpServer::setResponse(const QString& pathAndQuery, const Response& response) {
    QMutexLocker lock(&m_mutex);
    m_responses.insert(pathAndQuery, response);
}

QString LoopbackHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QStringList LoopbackHttpServer::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

LoopbackHttpServer::Response LoopbackHttpServer::responseFor(const QString& pathAndQuery) {
    QMutexLocker lock(&m_mutex);
    m_requests << pathAndQuery;
    // Every request is logged, unknown ones included, and an unknown target gets a plain 404.
    return m_responses.value(pathAndQuery, Response{404, "not found", "text/plain"});
}

void LoopbackHttpServer::useAsRecordService(const QString& settingsFile) const {
    IniFile settings(settingsFile);
    settings.writeString("VKDB", "xml", baseUrl() + "/kavbackend.xml?record=");
    settings.save();
}
