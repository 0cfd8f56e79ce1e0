/*
 * Serves canned HTTP answers on a local port for tests. A connection's bytes are gathered until
 * the request head ends; the path, without its query, is recorded in Requests and looked up in
 * FRoutes, with Fallback when absent, and the answer is written once before the socket is closed.
 * Stalled answers keep the socket open unanswered until the server is destroyed.
 */
#include "support/http_test_server.h"

#include <QHostAddress>

namespace {

// The standard reason phrases of the answers the tests send.
QByteArray ReasonPhrase(int status) {
    static const struct {
        int Status;
        const char* Phrase;
    } kPhrases[] = {{200, "OK"},        {301, "Moved Permanently"},     {302, "Found"},
                    {303, "See Other"}, {307, "Temporary Redirect"},    {403, "Forbidden"},
                    {404, "Not Found"}, {500, "Internal Server Error"}, {503, "Service Unavailable"}};
    for (const auto& phrase : kPhrases)
        if (phrase.Status == status)
            return phrase.Phrase;
    // Statuses outside the table still get a reason phrase, so the status line stays well formed.
    return "Canned";
}

} // namespace

THttpTestServer::THttpTestServer() {
    connect(&FServer, &QTcpServer::newConnection, this, &THttpTestServer::OnConnection);
    // Port 0 lets the system choose a free port; Url reads it back.
    FServer.listen(QHostAddress::LocalHost, 0);
}

THttpTestServer::~THttpTestServer() {
    // QPointer turns null for sockets already deleted, so only stalled sockets that still exist
    // are aborted.
    for (const QPointer<QTcpSocket>& socket : FStalled)
        if (socket)
            socket->abort();
}

QString THttpTestServer::Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
}

void THttpTestServer::OnConnection() {
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        // Parenting to the server deletes any socket still open when the server goes.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            FReceived.remove(socket);
            socket->deleteLater();
        });
    }
}

void THttpTestServer::OnReadable(QTcpSocket* socket) {
    QByteArray& received = FReceived[socket];
    received += socket->readAll();
    // Nothing is answered until the blank line ending the head arrives, and a body is never read.
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // "GET /path?query HTTP/1.1"
    const QList<QByteArray> words = received.left(received.indexOf("\r\n")).split(' ');
    // The buffer is dropped before answering, so later bytes on this socket start a new request.
    FReceived.remove(socket);
    QByteArray path = words.value(1);
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    Requests << path;
    const THttpAnswer answer = FRoutes.value(path, Fallback);
    if (answer.Stall) {
        FStalled << socket;
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.Status) + ' ' + ReasonPhrase(answer.Status) + "\r\n";
    head += "Content-Type: " + answer.ContentType + "\r\n";
    if (!answer.Location.isEmpty())
        head += "Location: " + answer.Location + "\r\n";
    // Without Content-Length the body ends when the connection closes.
    if (answer.SendLength)
        head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + answer.Body);
    socket->disconnectFromHost();
}
