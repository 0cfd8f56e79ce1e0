// Job threads' picture memory on huge pages: the kernel's own record of the mapping that
// holds a thread's allocation says whether it was advised.
#include "engine/huge_pages.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The flags of the mapping that holds `address`, from /proc/self/smaps ("" if none does).
QString MappingFlagsOf(const void* address) {
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.startsWith("VmFlags")) {
            bool startOk = false, endOk = false;
            const auto start = line.left(dash).toULongLong(&startOk, 16);
            const auto end = line.mid(dash + 1, space - dash - 1).toULongLong(&endOk, 16);
            if (startOk && endOk) {
                inside = start <= where && where < end;
                continue;
            }
        }
        if (inside && line.startsWith("VmFlags:"))
            return QString::fromLatin1(line.mid(8)).trimmed();
    }
    return {};
}

bool HugePagesAdvised(const QString& flags) {
    return flags.split(' ', Qt::SkipEmptyParts).contains("hg");
}

// Flags of the mapping of a 64 KiB allocation (below any threshold for a mapping of its
// own) made on a fresh thread, after that thread asked for its heap to be advised or not.
QString ThreadHeapFlags(bool advise) {
    QString flags;
    std::thread job([&] {
        void* picture = std::malloc(64 << 10);
        ASSERT_NE(picture, nullptr);
        if (advise)
            AdviseHugePagesForThreadHeap();
        flags = MappingFlagsOf(picture);
        std::free(picture);
    });
    job.join();
    return flags;
}

TEST(HugePages, AJobThreadsHeapIsAdvisedOnlyInAProcessStartedOnHugePages) {
    if (!QFile::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    // Not started on huge pages: the advice is not given.
    const QString before = ThreadHeapFlags(true);
    ASSERT_FALSE(before.isEmpty()) << "no mapping holds the thread's allocation";
    EXPECT_FALSE(HugePagesAdvised(before)) << before.toStdString();

    // As the launcher starts the program: the tunable set, the marker keeping the user's
    // (empty) tunables.
    ASSERT_EQ(setenv("VANTREL_RESTARTED", "-", 1), 0);
    char program[] = "huge_pages_test";
    char* argv[] = {program, nullptr};
    StartWithHugePages(argv);
    EXPECT_EQ(std::getenv("VANTREL_RESTARTED"), nullptr);

    EXPECT_FALSE(HugePagesAdvised(ThreadHeapFlags(false)));
    const QString advised = ThreadHeapFlags(true);
    EXPECT_TRUE(HugePagesAdvised(advised)) << advised.toStdString();
}

} // namespace
