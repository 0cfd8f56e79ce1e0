// The libraries of the formats most runs never meet (HEIF and AVIF, JPEG XL, camera raw,
// JPEG 2000 and ImageMagick's coders) are not linked to the programs: loading them and
// the libraries they need was a third of every start of vantrel-cli. They come in
// together, through one small module that links them all, when the first file needs
// one. A codec lists the functions it calls in a table of pointers, bound once; a missing
// module or function becomes the error of the file that needed it.
#pragma once

#include "codecs/codec.h"

#include <QString>

// The address of a function of the codec libraries; null with `error` set when the
// module or the function is not there. The module is opened on the first call.
void* CodecLibrarySymbol(const char* name, QString* error);

template <class TFunction> bool BindCodecFunction(TFunction& function, const char* name, QString& error) {
    function = reinterpret_cast<TFunction>(CodecLibrarySymbol(name, &error));
    return function != nullptr;
}

#define VANTREL_CODEC_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;
#define VANTREL_CODEC_FUNCTION_BIND(name) bound = BindCodecFunction(name, #name, error) && bound;

// A table of functions: a pointer of each function's own type for each name of `list`
// (codec_library_functions.h), and Bind(error) that looks them all up.
#define VANTREL_CODEC_FUNCTION_TABLE(Table, list)                                                            \
    struct Table {                                                                                           \
        list(VANTREL_CODEC_FUNCTION_MEMBER) bool Bind(QString& error) {                                      \
            bool bound = true;                                                                               \
            list(VANTREL_CODEC_FUNCTION_BIND) return bound;                                                  \
        }                                                                                                    \
    };

// The table bound on first use, once for the whole process; null with `error` set to
// why it could not be bound (the same reason every time).
template <class TTable> const TTable* CodecFunctions(QString* error) {
    struct TBound {
        TTable Table;
        QString Error;
        bool Bound = Table.Bind(Error);
    };
    static const TBound bound;
    if (!bound.Bound && error)
        *error = bound.Error;
    return bound.Bound ? &bound.Table : nullptr;
}

// Ok when the table is bound; else the failure of the read or write that needed it.
template <class TTable> TCodecResult CodecFunctionsReady() {
    QString missing;
    if (CodecFunctions<TTable>(&missing))
        return TCodecResult::Success();
    return TCodecResult::Fail(TCodecStatus::Unsupported, missing);
}
