/*
 * Runs Exiv2 work under one process-wide lock after a once-only setup, and turns any exception the
 * work throws into a false return.
 */
#include "engine/codecs/exiv2_guard.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

bool WithExiv2(const std::function<void()>& work) {
    static std::mutex mutex;
    static std::once_flag setup;
    std::call_once(setup, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
    std::lock_guard<std::mutex> lock(mutex);
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}
