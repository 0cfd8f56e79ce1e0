// Fetches one web address into a file, with the limits of the download settings:
// http and https only (redirects too), a bounded number of redirects, one time limit
// for the whole address and a bound on the body. The caller's thread waits in a local
// event loop, so its windows stay live.
#pragma once

#include "engine/download_settings.h"

#include <QString>
#include <QUrl>
#include <atomic>

class QIODevice;
class QNetworkAccessManager;

struct TFetchResult {
    bool Ok = false;
    bool Cancelled = false;
    QString Error;       // why it failed, for a person ("404 Not Found")
    QString ContentType; // of the answer that was kept, as the server named it
};

// Whether the address is one the program fetches (http or https, with a host).
bool IsWebAddress(const QUrl& url);

// Writes the body of a successful answer (2xx) to `sink`. `cancel`, when set by the
// person, stops the transfer at once.
TFetchResult FetchUrl(QNetworkAccessManager& manager, const QUrl& url, QIODevice& sink,
                      const TDownloadSettings& settings, const std::atomic<bool>* cancel);
