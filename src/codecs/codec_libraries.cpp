#include "codecs/codec_libraries.h"

#include <dlfcn.h>
#include <filesystem>

namespace {

constexpr char kModuleName[] = "vantrel-codec-libraries.so";

// The module sits beside the programs in the build tree, and where the build put it
// relative to the programs' folder in an installation ("../lib/vantrel" or the like).
class TCodecModule {
public:
    TCodecModule() {
        std::error_code failed;
        const std::filesystem::path folder =
            std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
        for (const std::filesystem::path& candidate :
             {folder / kModuleName, folder / VANTREL_CODECS_FROM_PROGRAM / kModuleName}) {
            if (!std::filesystem::exists(candidate, failed))
                continue;
            FHandle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!FHandle)
                FError = QString::fromLocal8Bit(dlerror());
            return;
        }
        FError = QStringLiteral("%1 is not installed beside the program").arg(QLatin1String(kModuleName));
    }
    // Not closed: the libraries keep threads and handlers of their own until the exit.

    void* Symbol(const char* name, QString* error) const {
        if (!FHandle) {
            if (error)
                *error = QStringLiteral("the libraries of this format could not be loaded: ") + FError;
            return nullptr;
        }
        void* address = dlsym(FHandle, name);
        if (!address && error)
            *error = QStringLiteral("the libraries of this format lack %1").arg(QLatin1String(name));
        return address;
    }

private:
    void* FHandle = nullptr;
    QString FError;
};

} // namespace

void* CodecLibrarySymbol(const char* name, QString* error) {
    static const TCodecModule module;
    return module.Symbol(name, error);
}
