// How much picture memory a run may hold at once. Pictures are admitted to the workers
// against the budget by the size their headers give, so the peak stays near the budget
// however many cores there are; a picture larger than the whole budget still goes, but
// alone.
#pragma once

#include "batch/conversion_settings.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>

class TMemoryBudget {
public:
    explicit TMemoryBudget(qint64 bytes) : FBytes(bytes) {}

    // Takes `bytes` when they fit beside what is held, or when nothing is held.
    bool TryTake(qint64 bytes);
    // Waits until TryTake succeeds; false (nothing taken) once `stop` is set.
    bool Take(qint64 bytes, const std::atomic<bool>& stop);
    void Give(qint64 bytes);

    qint64 Bytes() const { return FBytes; }

private:
    const qint64 FBytes;
    qint64 FHeld = 0;
    std::mutex FMutex;
    std::condition_variable FFreed;
};

// The budget when none is set: half the memory this process may use (the machine's,
// or its control group's limit when that is lower).
qint64 DefaultMemoryBudget();

// Memory the conversion of a picture of `width` x `height` takes at its peak: the
// picture as read and, where the resize and the border change its size, the picture
// they make.
qint64 PictureBytes(const TConversionSettings& settings, int width, int height);

// The same for page `page` of `source`, from its header; 0 when the header cannot be
// read (the conversion then fails early).
qint64 EstimatedPictureBytes(const TConversionSettings& settings, const QString& source, int page);

// "512M", "2G", "1.5GiB", "300000000": a size in bytes (K, M, G and T count by 1024); -1
// for text that is none.
qint64 ParseMemorySize(const QString& text);
