/*
 * Runs Exiv2's one-time setup under std::call_once, so concurrent first callers wait for a single
 * initialisation.
 */
#include "metadata/exiv2_setup.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

void EnsureExiv2Ready() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}
