/*
 * Fetches one address by sending a GET for each hop through the given manager and waiting in a
 * nested event loop until that reply finishes. Each hop is checked as a web address. Its body goes
 * to the sink only when the status is 2xx. Redirects are resolved here, with a list of visited
 * addresses and a counter. One single-shot timer bounds the whole fetch across every hop, and a
 * repeating timer polls the cancel flag. Both timers outlive the hops, while each hop's
 * connections are tied to a local scope object, and the first stop reason recorded decides the
 * error text.
 */
#include "library/url_fetcher.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

// Why a hop was aborted. Only the first reason set is kept, so a later timer tick or chunk in the
// same hop cannot replace it.
enum class TStop { None, TimedOut, TooLarge, Cancelled, WriteFailed };

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// How often a transfer looks at the person's Cancel: a flag cannot wake an event loop.
constexpr int kCancelPollMs = 50;

// "64 MiB", or the bytes when the limit is no whole number of MiB.
QString SizeText(qint64 bytes) {
    // One MiB is 1048576 bytes. A limit of 67108864 prints as "64 MiB"; 1500000 prints as "1500000
    // bytes" because it is no whole multiple.
    constexpr qint64 kMiB = qint64(1) << 20;
    return bytes >= kMiB && bytes % kMiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / kMiB)
                                              : QStringLiteral("%1 bytes").arg(bytes);
}

QString TooLargeText(qint64 limit) {
    return QStringLiteral("larger than %1").arg(SizeText(limit));
}

QString TimedOutText(int ms) {
    // Example: 30000 ms gives "timed out after 30 s" and 2500 ms gives "2.5 s".
    return QStringLiteral("timed out after %1 s").arg(QString::number(ms / 1000.0));
}

// Why an address that is no web address is not fetched: the first one as given, a
// later one as where a redirect led.
QString NotFetchedText(const QUrl& url, bool redirected) {
    // The first address is quoted whole; after a redirect only the scheme is named, so an "ftp"
    // target gives "redirected to a ftp: address".
    const QString scheme = url.scheme().toLower();
    if (!redirected)
        return QStringLiteral("only http and https addresses are fetched, not %1").arg(url.toString());
    return scheme.isEmpty() ? QStringLiteral("redirected to an address without a host")
                            : QStringLiteral("redirected to a %1: address").arg(scheme);
}

} // namespace

// The scheme is compared in lower case, so "HTTPS" passes. An http address with an empty host
// fails.
bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

TFetchResult FetchUrl(QNetworkAccessManager& manager, const QUrl& url, QIODevice& sink,
                      const TDownloadSettings& settings, const std::atomic<bool>* cancel) {
    TFetchResult result;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Started once, before the loop, so all redirects share one time budget. A TimeoutMs of zero
    // or less is raised to 1 ms, which ends the first hop almost at once.
    deadline.start(std::max(1, settings.TimeoutMs));
    QTimer cancelPoll;
    // Repeats for the whole fetch, so a cancel is seen within about one poll interval.
    cancelPoll.start(kCancelPollMs);

    QUrl current = url;
    QList<QUrl> visited;
    for (int redirects = 0;; ++redirects) {
        if (!IsWebAddress(current)) {
            result.Error = NotFetchedText(current, redirects > 0);
            return result;
        }
        // Every address requested so far is kept, so a redirect back to any earlier hop, not only
        // the previous one, counts as a loop.
        visited << current;
        QNetworkRequest request(current);
        // Redirects are followed here, so that every hop is checked like the first.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Vantrel/" VANTREL_VERSION));
        // The reply is deleted when its hop ends, whether by continue or by return.
        std::unique_ptr<QNetworkReply> reply(manager.get(request));

        TStop stop = TStop::None;
        qint64 received = 0;
        QEventLoop loop;
        // Declared after the reply and the loop, so it is destroyed first and cuts these lambdas
        // before the locals they capture by reference go away. Without it, the timers that outlive
        // the hop would call into a deleted reply.
        QObject scope; // the connections below end with this attempt
        // Records only the first reason, then aborts. The abort makes the reply finish, and that
        // quits the loop.
        auto abortWith = [&](TStop why) {
            if (stop == TStop::None)
                stop = why;
            reply->abort();
        };
        auto status = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
        // Refuses early from Content-Length, and only for a 2xx answer, so a large redirect or
        // error page is not counted. With MaxBytes 1048576 and Content-Length 2000000, the hop
        // aborts before any byte is written.
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &scope, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (status() / 100 == 2 && length.isValid() && length.toLongLong() > settings.MaxBytes)
                abortWith(TStop::TooLarge);
        });
        // Everything available is read even for non-2xx answers, which drains and discards those
        // bodies. For a 2xx answer the limit is checked before writing, so the chunk that crosses
        // it never reaches the sink; a short write means the sink failed.
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &scope, [&] {
            const QByteArray chunk = reply->readAll();
            if (status() / 100 != 2)
                return; // the body of a redirect or an error page
            received += chunk.size();
            if (received > settings.MaxBytes)
                abortWith(TStop::TooLarge);
            else if (sink.write(chunk) != chunk.size())
                abortWith(TStop::WriteFailed);
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&deadline, &QTimer::timeout, &scope, [&] { abortWith(TStop::TimedOut); });
        QObject::connect(&cancelPoll, &QTimer::timeout, &scope, [&] {
            if (cancel && cancel->load())
                abortWith(TStop::Cancelled);
        });
        // The single-shot deadline is no longer active when it already fired in an earlier hop,
        // and the connection just made would never see it.
        if (!deadline.isActive())
            abortWith(TStop::TimedOut);
        // A reply that finished already has emitted finished, which would never quit a loop
        // started now.
        if (!reply->isFinished())
            loop.exec();

        // A stopped hop ends the whole fetch; bytes written to the sink before the stop stay
        // there.
        switch (stop) {
        case TStop::None:
            break;
        case TStop::TimedOut:
            result.Error = TimedOutText(settings.TimeoutMs);
            return result;
        case TStop::TooLarge:
            result.Error = TooLargeText(settings.MaxBytes);
            return result;
        case TStop::Cancelled:
            result.Cancelled = true;
            result.Error = QStringLiteral("cancelled");
            return result;
        case TStop::WriteFailed:
            result.Error = sink.errorString();
            return result;
        }
        // What arrived after the last readyRead.
        if (status() / 100 == 2 && reply->bytesAvailable() > 0) {
            // Applies the same limit and write checks as readyRead to bytes still buffered when
            // finished came.
            const QByteArray rest = reply->readAll();
            received += rest.size();
            if (received > settings.MaxBytes) {
                result.Error = TooLargeText(settings.MaxBytes);
                return result;
            }
            if (sink.write(rest) != rest.size()) {
                result.Error = sink.errorString();
                return result;
            }
        }

        // A code of 0 means no HTTP status arrived, as with a transport failure.
        const int code = status();
        if (IsRedirect(code)) {
            const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            if (!target.isValid() || target.isEmpty()) {
                result.Error = QStringLiteral("a redirect without a target");
                return result;
            }
            const QUrl next = current.resolved(target);
            if (visited.contains(next)) {
                result.Error = QStringLiteral("the redirects go round in a loop");
                return result;
            }
            // The counter counts redirects already followed and is checked before following the
            // next one. With MaxRedirects 3, three redirects are followed and a fourth is refused.
            if (redirects >= settings.MaxRedirects) {
                result.Error = QStringLiteral("more than %1 redirects").arg(settings.MaxRedirects);
                return result;
            }
            current = next;
            continue;
        }
        // The server's own words first ("404 Not Found"), the transport's otherwise.
        if (code != 0 && code / 100 != 2) {
            // Example: a 404 with the phrase "Not Found" gives "404 Not Found"; an empty phrase
            // gives "the server answered 404".
            const QString phrase =
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
            result.Error = phrase.isEmpty() ? QStringLiteral("the server answered %1").arg(code)
                                            : QStringLiteral("%1 %2").arg(code).arg(phrase);
            return result;
        }
        // Reached with code 0 or 2xx: either a transport failure or a 2xx transfer that broke off.
        if (reply->error() != QNetworkReply::NoError) {
            result.Error = reply->errorString();
            return result;
        }
        // Comes from the final hop only.
        result.ContentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        result.Ok = true;
        return result;
    }
}
