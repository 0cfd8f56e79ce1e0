// The order in which free job threads take sources: the one the run needs next, then the
// largest of the stretch ahead.
#include "batch/start_order.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(StartOrder, TheNeededSourceFirstThenTheLargestAhead) {
    struct TCase {
        const char* What;
        int Current, End;
        std::vector<qint64> Bytes; // -1: not waiting (started or skipped)
        int Expected;
    };
    const TCase cases[] = {
        {"the current source waits: it goes first, however small", 0, 4, {1, 9, 5, 7}, 0},
        {"the current one started: the largest after it", 0, 4, {-1, 5, 9, 7}, 2},
        {"equal sizes keep the list order", 0, 4, {-1, 3, 3, 3}, 1},
        {"nothing beyond the end of the stretch", 0, 3, {-1, 2, 4, 100}, 2},
        {"started and skipped sources are passed over", 1, 5, {-1, -1, -1, 4, -1}, 3},
        {"nothing waits", 0, 3, {-1, -1, -1}, -1},
        {"an empty stretch", 2, 2, {5, 5, 5}, -1},
    };
    for (const TCase& c : cases) {
        std::set<int> asked;
        const int chosen = NextSourceToStart(
            c.Current, c.End, [&](int k) { return c.Bytes[size_t(k)] >= 0; },
            [&](int k) {
                asked.insert(k);
                return c.Bytes[size_t(k)];
            });
        EXPECT_EQ(chosen, c.Expected) << c.What;
        for (int k : asked)
            EXPECT_TRUE(k >= c.Current && k < c.End && c.Bytes[size_t(k)] >= 0)
                << c.What << ": asked the size of " << k;
    }
}

} // namespace
