/*
 * Builds the default page of every output format and answers two per-format questions: whether the
 * window offers a resize and whether metadata means anything.
 */
#include "batch/conversion_settings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
template <size_t... I>
std::array<TOutputFormatSettings, kImageFormatCount> EachFormat(std::index_sequence<I...>) {
    return {TOutputFormatSettings{TFormatInfo(std::in_place_index<I>)}...};
}
} // namespace

std::array<TOutputFormatSettings, kImageFormatCount> TConversionSettings::DefaultOutputFormats() {
    // Stops the build when the variant and the format count differ, so no slot is left unbuilt.
    static_assert(std::variant_size_v<TFormatInfo> == kImageFormatCount);
    return EachFormat(std::make_index_sequence<kImageFormatCount>());
}

bool CanResizeFormat(TImageFormat format) {
    return format != ifPdf && format != ifIco;
}

bool FormatCarriesMetadata(TImageFormat format) {
    // The writers that store none of it; every other one keeps some.
    static constexpr TImageFormat kWithout[] = {ifBmp, ifPdf, ifTga, ifGif, ifPcx, ifIco};
    return std::find(std::begin(kWithout), std::end(kWithout), format) == std::end(kWithout);
}
