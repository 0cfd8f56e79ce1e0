/*
 * Keeps a shared byte budget for picture memory: a mutex guards the held count, and a condition
 * variable wakes waiters each time bytes are given back. The default budget is half of physical
 * memory, or half of a lower control-group limit. Picture cost is estimated from header dimensions
 * at four bytes per pixel, plus the resized picture when its size differs. Sizes typed as text are
 * parsed with an optional binary unit.
 */
#include "batch/memory_budget.h"

#include "codecs/codec_registry.h"
#include "operations/size_math.h"

#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <unistd.h>

namespace {

constexpr qint64 kBytesPerPixel = 4; // the working picture is 32-bit

// The control group's memory limit (cgroup v2, then v1); 0 when there is none.
qint64 ControlGroupLimit() {
    // cgroup v2 writes "max" when there is no limit; that fails toLongLong, so the file is passed
    // over.
    for (const char* path : {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool isNumber = false;
        const qint64 limit = file.readAll().trimmed().toLongLong(&isNumber);
        if (isNumber && limit > 0)
            return limit;
    }
    return 0;
}

} // namespace

bool TMemoryBudget::TryTake(qint64 bytes) {
    const std::lock_guard<std::mutex> lock(FMutex);
    // The FHeld > 0 test lets any request through when nothing is held. With a budget of 100,
    // taking 150 from 0 held succeeds, but taking 95 with 10 held fails.
    if (FHeld > 0 && FHeld + bytes > FBytes)
        return false;
    FHeld += bytes;
    return true;
}

bool TMemoryBudget::Take(qint64 bytes, const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> lock(FMutex);
    // The stop flag cannot wake the wait: it is looked at every so often.
    while (FHeld > 0 && FHeld + bytes > FBytes) {
        if (stop.load())
            return false;
        // The 20 ms timeout lets the stop flag be checked even when Give is never called.
        FFreed.wait_for(lock, std::chrono::milliseconds(20));
    }
    FHeld += bytes;
    return true;
}

void TMemoryBudget::Give(qint64 bytes) {
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        // Clamped at zero so that giving back more than is held cannot leave a negative count.
        FHeld = std::max<qint64>(0, FHeld - bytes);
    }
    // All waiters are woken because a smaller request may now fit where a larger one does not.
    FFreed.notify_all();
}

qint64 DefaultMemoryBudget() {
    // sysconf returns -1 on failure, which makes the product zero or negative; the test below
    // treats that as unknown.
    qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * qint64(::sysconf(_SC_PAGESIZE));
    if (const qint64 limit = ControlGroupLimit(); limit > 0 && (memory <= 0 || limit < memory))
        memory = limit;
    // With 16 GiB of RAM and a 4 GiB control-group limit, this gives 2 GiB. When the size is
    // unknown, it falls back to 1 GiB.
    return memory > 0 ? memory / 2 : qint64(1) << 30;
}

qint64 EstimatedPictureBytes(const TConversionSettings& settings, const QString& source, int page) {
    TReadOptions options;
    options.HeaderOnly = true;
    options.Page = page;
    const TReadResult header = TCodecRegistry::Instance().Read(source, options);
    return header.ok() ? PictureBytes(settings, header.Params.OriginalWidth, header.Params.OriginalHeight)
                       : 0;
}

qint64 PictureBytes(const TConversionSettings& settings, int pictureWidth, int pictureHeight) {
    const qint64 width = std::max(0, pictureWidth);
    const qint64 height = std::max(0, pictureHeight);
    // A 4000 x 3000 source costs 48,000,000 bytes. A target of 2000 x 1500 adds 12,000,000, giving
    // 60,000,000.
    qint64 bytes = width * height * kBytesPerPixel;
    int targetWidth = int(width), targetHeight = int(height);
    GetTargetSizeFor(int(width), int(height), settings.Resize, settings.Border, targetWidth, targetHeight);
    if (targetWidth != width || targetHeight != height)
        bytes += qint64(std::max(0, targetWidth)) * std::max(0, targetHeight) * kBytesPerPixel;
    return bytes;
}

qint64 ParseMemorySize(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*([kmgt]?)(?:i?b)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return -1;
    const QString units = QStringLiteral("kmgt");
    // The suffix's place in "kmgt" plus one is the power of 1024, so "1.5GiB" gives 1.5 * 2^30 =
    // 1,610,612,736.
    const int power = match.captured(2).isEmpty() ? 0 : int(units.indexOf(match.captured(2).toLower())) + 1;
    const double bytes = match.captured(1).toDouble() * double(qint64(1) << (10 * power));
    // Results below one byte, such as "0" or "0.5", and results too large for qint64 give -1.
    return bytes >= 1 && bytes < 9.0e18 ? qint64(bytes) : -1;
}
