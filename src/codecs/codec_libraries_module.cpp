// The module that brings in the libraries of the rarer formats (codec_libraries.h). It
// is linked to them, so opening it loads them. Its one table refers to every function
// the codecs bind: the link fails for a function a library lacks, and the package's
// dependencies ask for the library versions that have them all.
#include <avif/avif.h>
#include <jxl/decode.h>
#include <jxl/encode.h>
#include <libheif/heif.h>
#include <libraw/libraw.h>
#include <magick/MagickCore.h>
#include <openjpeg.h>

#include "codecs/codec_library_functions.h"

#define VANTREL_CODEC_FUNCTION_ADDRESS(name) reinterpret_cast<const void*>(&::name),

extern "C" __attribute__((visibility("default"), used)) const void* const vantrel_codec_functions[] = {
    VANTREL_HEIF_FUNCTIONS(VANTREL_CODEC_FUNCTION_ADDRESS)
        VANTREL_AVIF_FUNCTIONS(VANTREL_CODEC_FUNCTION_ADDRESS)
            VANTREL_JXL_FUNCTIONS(VANTREL_CODEC_FUNCTION_ADDRESS)
                VANTREL_OPENJPEG_FUNCTIONS(VANTREL_CODEC_FUNCTION_ADDRESS)
                    VANTREL_MAGICK_FUNCTIONS(VANTREL_CODEC_FUNCTION_ADDRESS)
                        VANTREL_RAW_FUNCTIONS(VANTREL_CODEC_FUNCTION_ADDRESS)};
