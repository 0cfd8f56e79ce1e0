#include "batch/conversion_settings.h"

#include <utility>

namespace {
template <size_t... I>
std::array<TOutputFormatSettings, kImageFormatCount> EachFormat(std::index_sequence<I...>) {
    return {TOutputFormatSettings{TFormatInfo(std::in_place_index<I>)}...};
}
} // namespace

std::array<TOutputFormatSettings, kImageFormatCount> TConversionSettings::DefaultOutputFormats() {
    static_assert(std::variant_size_v<TFormatInfo> == kImageFormatCount);
    return EachFormat(std::make_index_sequence<kImageFormatCount>());
}

bool CanResizeFormat(TImageFormat format) { return format != ifPdf && format != ifIco; }
