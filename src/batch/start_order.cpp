/*
 * Scans once past `current` for the largest waiting source; the strict greater-than keeps the
 * earliest of equal sizes, and `bytes` is asked only of waiting candidates.
 */
#include "batch/start_order.h"

int NextSourceToStart(int current, int end, const std::function<bool(int)>& waiting,
                      const std::function<qint64(int)>& bytes) {
    if (current < end && waiting(current))
        return current;
    int chosen = -1;
    qint64 largest = -1;
    for (int k = current + 1; k < end; ++k) {
        if (!waiting(k))
            continue;
        const qint64 size = bytes(k);
        if (chosen < 0 || size > largest) {
            chosen = k;
            largest = size;
        }
    }
    return chosen;
}
