// What an installation puts in the folder of programs: a launcher that starts the
// program of its own name from the installation's program folder on huge pages
// (engine/huge_pages.h). The programs would start themselves a second time for that,
// loading Qt and every library twice; the launcher needs little more than the C
// library, so the start costs about one exec.
#include "engine/huge_pages.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int, char** argv) {
    char own[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", own, sizeof(own) - 1);
    own[length > 0 ? length : 0] = '\0';
    const char* slash = std::strrchr(own, '/');
    const char* name = slash ? slash + 1 : own;
    char program[PATH_MAX];
    std::snprintf(program, sizeof(program), "%.*s/%s/%s", slash ? int(slash - own) : 0, own,
                  VANTREL_PROGRAMS_FROM_LAUNCHER, name);
    SetHugePagesEnvironment();
    execv(program, argv);
    std::fprintf(stderr, "%s: cannot start %s: %s\n", name, program, std::strerror(errno));
    return 127;
}
