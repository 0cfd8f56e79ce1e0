// libFuzzer target: every input goes through the codec registry's read path as a
// source of a batch would (fuzz_input.h). Built by `make fuzz` with clang, AddressSanitizer
// and UndefinedBehaviorSanitizer.
#include "fuzz_input.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
// Both live until the process ends; the application is never destroyed, since the
// order of static destruction at exit is not Qt's to rely on.
QGuiApplication* gApplication = nullptr;
QTemporaryDir* gFolder = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // SVG text needs fonts, which need a GUI application; the offscreen platform keeps
    // it free of a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gApplication = new QGuiApplication(*argc, *argv);
    // On a memory file system: the inputs never touch a disk.
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
    gFolder = new QTemporaryDir(base + QStringLiteral("/vantrel-fuzz-XXXXXX"));
    if (!gFolder->isValid())
        std::abort();
    std::atexit([] { delete gFolder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadFuzzInput(data, size, gFolder->path());
    return 0;
}
