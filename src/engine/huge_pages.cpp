#include "engine/huge_pages.h"

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Set for a start on huge pages, by the launcher or by the program itself. Its value
// keeps the tunables as they were ("-" for none, else "+" and the value), so that
// programs started from here get the user's environment back, not ours.
const char kMarker[] = "VANTREL_RESTARTED";
const char kTunables[] = "GLIBC_TUNABLES";
const char kHugePages[] = "glibc.malloc.hugetlb=1";

// Whether this process runs with glibc's huge-page tunable that a start here set.
bool gOnHugePages = false;

// Gives the process the user's tunables back, as the marker kept them, and drops the
// marker.
void UndoHugePagesEnvironment(std::string saved) {
    unsetenv(kMarker);
    if (saved.size() > 1 && saved[0] == '+')
        setenv(kTunables, saved.c_str() + 1, 1);
    else
        unsetenv(kTunables);
}

// Memory a picture gave back stays with the process for the next picture instead of
// going back to the system: fresh pages cost a fault and a clearing by the kernel each,
// which was a tenth of a batch of photos to PNG. Pictures up to kKeptPicture bytes come
// from the heap; larger ones are still mapped on their own and returned when freed.
void KeepPictureMemory() {
    constexpr int kKeptPicture = 32 << 20; // the largest value glibc takes
    mallopt(M_MMAP_THRESHOLD, kKeptPicture);
    mallopt(M_TRIM_THRESHOLD, 2 * kKeptPicture);
}

// The chunk size word and the heaps AdviseHugePagesForThreadHeap relies on are glibc's
// own: a malloc put in its place (a preloaded allocator, a sanitizer) has neither, and
// its memory is left as it is.
bool GlibcMallocInUse() {
    static const bool inUse = [] {
        void* libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!libc)
            return false;
        const bool same = dlsym(libc, "malloc") == dlsym(RTLD_DEFAULT, "malloc");
        dlclose(libc);
        return same;
    }();
    return inUse;
}
} // namespace

bool SetHugePagesEnvironment() {
    if (std::getenv(kMarker))
        return false; // set already, by a launcher
    const char* current = std::getenv(kTunables);
    const std::string tunables = current ? current : "";
    if (tunables.find("glibc.malloc.hugetlb") != std::string::npos)
        return false; // the user chose already
    const std::string saved = current ? "+" + tunables : std::string("-");
    const std::string value = tunables.empty() ? std::string(kHugePages) : tunables + ":" + kHugePages;
    if (setenv(kMarker, saved.c_str(), 1) != 0 || setenv(kTunables, value.c_str(), 1) != 0) {
        UndoHugePagesEnvironment(saved);
        return false;
    }
    return true;
}

void StartWithHugePages(char** argv) {
    if (const char* marker = std::getenv(kMarker)) {
        // Started with the tunable set: glibc has read it by now.
        const std::string saved = marker;
        UndoHugePagesEnvironment(saved);
        KeepPictureMemory();
        gOnHugePages = true;
        return;
    }
    if (SetHugePagesEnvironment()) {
        execv("/proc/self/exe", argv);
        // Not started again: go on with the environment as it was.
        UndoHugePagesEnvironment(std::getenv(kMarker));
    }
    KeepPictureMemory();
}

void AdviseHugePagesForThreadHeap() {
    if (!gOnHugePages || !GlibcMallocInUse())
        return;
    // glibc keeps the arenas of threads other than the first in heaps of their own, mapped
    // at a multiple of their largest size (twice the largest mmap threshold: 64 MiB on
    // 64-bit systems), and its tunable puts only the first thread's heap and single
    // mappings on huge pages. A chunk's size word says whether the chunk belongs to such
    // a heap (its third bit).
    constexpr std::uintptr_t kHeapSize = 2 * 4 * 1024 * 1024 * sizeof(long);
    constexpr std::size_t kNonMainArena = 4;
    void* probe = std::malloc(64);
    if (!probe)
        return;
    const std::size_t sizeWord = reinterpret_cast<const std::size_t*>(probe)[-1];
    const std::uintptr_t heap = reinterpret_cast<std::uintptr_t>(probe) & ~(kHeapSize - 1);
    std::free(probe);
    if (!(sizeWord & kNonMainArena))
        return;
    thread_local std::uintptr_t advised = 0;
    if (heap == advised)
        return;
    if (madvise(reinterpret_cast<void*>(heap), kHeapSize, MADV_HUGEPAGE) == 0)
        advised = heap;
}
