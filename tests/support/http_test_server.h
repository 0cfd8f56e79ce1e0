// A tiny HTTP/1.1 server on 127.0.0.1 for the download tests. It runs in the test's own
// thread: it answers while that thread waits in an event loop (as the download does).
// Each path has a canned answer; every connection is closed after its answer.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

struct THttpAnswer {
    int Status = 200;
    QByteArray ContentType = "application/octet-stream";
    QByteArray Body;
    QByteArray Location;    // for redirects
    bool SendLength = true; // false: the body ends when the connection closes
    bool Stall = false;     // read the request and never answer

    static THttpAnswer Make(int status, const QByteArray& type, const QByteArray& body) {
        THttpAnswer answer;
        answer.Status = status;
        answer.ContentType = type;
        answer.Body = body;
        return answer;
    }
    static THttpAnswer RedirectTo(const QByteArray& location) {
        THttpAnswer answer = Make(302, "text/plain", "moved");
        answer.Location = location;
        return answer;
    }
    static THttpAnswer Stalling() {
        THttpAnswer answer;
        answer.Stall = true;
        return answer;
    }
};

class THttpTestServer : public QObject {
    Q_OBJECT
public:
    THttpTestServer();
    ~THttpTestServer() override;

    bool Listening() const { return FServer.isListening(); }
    // "http://127.0.0.1:port" + path
    QString Url(const QString& path) const;

    // The answer for a request path (without the query); unknown paths get `Fallback`.
    void Route(const QByteArray& path, const THttpAnswer& answer) { FRoutes.insert(path, answer); }
    THttpAnswer Fallback = THttpAnswer::Make(404, "text/plain", "not found");

    // Request paths in the order they arrived.
    QList<QByteArray> Requests;

private:
    void OnConnection();
    void OnReadable(QTcpSocket* socket);

    QTcpServer FServer;
    QHash<QByteArray, THttpAnswer> FRoutes;
    QHash<QTcpSocket*, QByteArray> FReceived;
    QList<QPointer<QTcpSocket>> FStalled;
};
