// libFuzzer target: every input goes through the codec registry's read path as a
// source of a batch would (fuzz_input.h). Built by `make fuzz` with clang, AddressSanitizer
// and UndefinedBehaviorSanitizer.
#include "fuzz_input.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QGuiApplication> gApplication;
std::unique_ptr<QTemporaryDir> gFolder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // SVG text needs fonts, which need a GUI application; the offscreen platform keeps
    // it free of a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gApplication = std::make_unique<QGuiApplication>(*argc, *argv);
    // On a memory file system: the inputs never touch a disk.
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
    gFolder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vantrel-fuzz-XXXXXX"));
    if (!gFolder->isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadFuzzInput(data, size, gFolder->path());
    return 0;
}
