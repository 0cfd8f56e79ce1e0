#include "engine/huge_pages.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
// Set for the second start only. Its value keeps the tunables as they were ("-" for
// none, else "+" and the value), so that programs started from here get the user's
// environment back, not ours.
const char kMarker[] = "VANTREL_RESTARTED";
const char kTunables[] = "GLIBC_TUNABLES";
const char kHugePages[] = "glibc.malloc.hugetlb=1";

void RestoreTunables(const std::string& saved) {
    if (saved.size() > 1 && saved[0] == '+')
        setenv(kTunables, saved.c_str() + 1, 1);
    else
        unsetenv(kTunables);
}
} // namespace

void StartWithHugePages(char** argv) {
    if (const char* marker = std::getenv(kMarker)) {
        // Second start: glibc has read the tunable by now.
        const std::string saved = marker;
        unsetenv(kMarker);
        RestoreTunables(saved);
        return;
    }
    const char* current = std::getenv(kTunables);
    const std::string tunables = current ? current : "";
    if (tunables.find("glibc.malloc.hugetlb") != std::string::npos)
        return; // the user chose already
    const std::string saved = current ? "+" + tunables : std::string("-");
    const std::string value = tunables.empty() ? std::string(kHugePages) : tunables + ":" + kHugePages;
    if (setenv(kMarker, saved.c_str(), 1) != 0 || setenv(kTunables, value.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not started again: go on with the environment as it was.
    unsetenv(kMarker);
    RestoreTunables(saved);
}
