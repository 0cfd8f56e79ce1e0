// Limits of the download of images from web addresses.
#pragma once

#include <QtGlobal>

struct TDownloadSettings {
    // Longest time one address may take, redirects included, in milliseconds.
    int TimeoutMs = 60000;
    // Largest body accepted for one address, in bytes.
    qint64 MaxBytes = qint64(64) << 20;
    // Redirects followed for one address before it counts as failed.
    int MaxRedirects = 5;
};
