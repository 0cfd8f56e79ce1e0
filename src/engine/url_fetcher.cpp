/*
 * Downloads one http or https address into a device, running a local event loop for each request
 * so that the call blocks until the answer ends. Redirects are followed by hand in a loop, each
 * target checked by IsWebAddress again and counted against MaxRedirects. A single deadline timer
 * spans all hops and a repeating timer polls the cancel flag; a declared or received body above
 * MaxBytes, a short write, the deadline or a cancel each abort the reply, and after the loop the
 * reason becomes the error of the TFetchResult.
 */
#include "engine/url_fetcher.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

// Why an attempt was aborted; only the first reason is kept.
enum class TStop { None, TimedOut, TooLarge, Cancelled, WriteFailed };

// Other 3xx codes, such as 300 or 304, are not followed and end with an error like any answer
// outside 2xx.
bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// How often a transfer looks at the person's Cancel: a flag cannot wake an event loop.
constexpr int kCancelPollMs = 50;

} // namespace

bool IsWebAddress(const QUrl& url) {
    // The scheme is compared case-insensitively; an address without a host is refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

TFetchResult FetchUrl(QNetworkAccessManager& manager, const QUrl& url, QIODevice& sink,
                      const TDownloadSettings& settings, const std::atomic<bool>* cancel) {
    TFetchResult result;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The deadline starts once, before the first hop, so the timeout covers the whole chain of
    // redirects; it is at least 1 ms.
    deadline.start(std::max(1, settings.TimeoutMs));
    QTimer cancelPoll;
    cancelPoll.start(kCancelPollMs);

    QUrl current = url;
    for (int redirects = 0;; ++redirects) {
        if (!IsWebAddress(current)) {
            result.Error = QStringLiteral("only http and https addresses are fetched: %1").arg(current.toString());
            return result;
        }
        QNetworkRequest request(current);
        // Redirects are followed here, so that every hop is checked like the first.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Vantrel/" VANTREL_VERSION));
        std::unique_ptr<QNetworkReply> reply(manager.get(request));

        TStop stop = TStop::None;
        qint64 received = 0;
        QEventLoop loop;
        // scope is destroyed at the end of each pass, which disconnects the lambdas that capture
        // this pass's locals before the next request is made.
        QObject scope; // the connections below end with this attempt
        // A reason that is already set stays, so a timeout that comes after a size abort still
        // reports the size.
        auto abortWith = [&](TStop why) {
            if (stop == TStop::None)
                stop = why;
            reply->abort();
        };
        auto status = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &scope, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            // A 2xx answer that declares a Content-Length above MaxBytes is refused before any of
            // its body arrives; redirect and error answers are not checked here.
            if (status() / 100 == 2 && length.isValid() && length.toLongLong() > settings.MaxBytes)
                abortWith(TStop::TooLarge);
        });
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &scope, [&] {
            const QByteArray chunk = reply->readAll();
            if (status() / 100 != 2)
                return; // the body of a redirect or an error page
            // The total is checked before writing, so nothing beyond the limit reaches the sink;
            // with MaxBytes 1000, chunks of 600 and 500 write 600 and then abort at 1100.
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
        // The deadline may have run out during an earlier hop, leaving the timer inactive; this
        // attempt is then aborted at once.
        if (!deadline.isActive())
            abortWith(TStop::TimedOut);
        // An abort or an immediate error can finish the reply already, and exec would then wait
        // for a finished signal that has come and gone.
        if (!reply->isFinished())
            loop.exec();

        switch (stop) {
        case TStop::None:
            break;
        case TStop::TimedOut:
            result.Error = QStringLiteral("no complete answer within %1 ms").arg(settings.TimeoutMs);
            return result;
        case TStop::TooLarge:
            result.Error = QStringLiteral("the answer is larger than the limit of %1 bytes").arg(settings.MaxBytes);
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
            const QByteArray rest = reply->readAll();
            received += rest.size();
            if (received > settings.MaxBytes) {
                result.Error = QStringLiteral("the answer is larger than the limit of %1 bytes").arg(settings.MaxBytes);
                return result;
            }
            if (sink.write(rest) != rest.size()) {
                result.Error = sink.errorString();
                return result;
            }
        }

        const int code = status();
        if (IsRedirect(code)) {
            const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            if (!target.isValid() || target.isEmpty()) {
                result.Error = QStringLiteral("a redirect without a target");
                return result;
            }
            // redirects counts the hops already followed, so MaxRedirects 0 refuses the very first
            // redirect.
            if (redirects >= settings.MaxRedirects) {
                result.Error = QStringLiteral("more than %1 redirects").arg(settings.MaxRedirects);
                return result;
            }
            current = current.resolved(target);
            continue;
        }
        // Transport errors are checked before the status, so a network failure reports Qt's own
        // message.
        if (reply->error() != QNetworkReply::NoError) {
            result.Error = reply->errorString();
            return result;
        }
        // A reply without an HTTP status (code 0) also ends here.
        if (code / 100 != 2) {
            result.Error = QStringLiteral("the server answered %1").arg(code);
            return result;
        }
        // Ok is set only for a 2xx answer whose whole body reached the sink.
        result.Ok = true;
        return result;
    }
}
