// The libraries of the formats most runs never meet (HEIF and AVIF, JPEG XL, camera raw,
// JPEG 2000 and ImageMagick's coders) are not linked to the programs: loading them and
// the libraries they need was a third of every start of vantrel-cli. They come in
// together, through one small module that links them all, when the first file needs
// one. A codec lists the functions it calls in a table of pointers, bound once; a missing
// module or function becomes the error of the file that needed it.
#pragma once

#include <QString>

// The address of a function of the codec libraries; null with `error` set when the
// module or the function is not there. The module is opened on the first call.
void* CodecLibrarySymbol(const char* name, QString* error);

template <class TFunction> bool BindCodecFunction(TFunction& function, const char* name, QString& error) {
    function = reinterpret_cast<TFunction>(CodecLibrarySymbol(name, &error));
    return function != nullptr;
}

// A table of functions is a struct of VANTREL_CODEC_FUNCTION_MEMBER(name) lines, each a
// pointer of the function's own type, and is filled by VANTREL_CODEC_FUNCTION_BIND(name)
// lines inside the fill of a TCodecFunctions.
#define VANTREL_CODEC_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;
#define VANTREL_CODEC_FUNCTION_BIND(name) bound = BindCodecFunction(table.name, #name, error) && bound;

// A table bound on first use, for the whole process: keep one as a function's static.
template <class TTable> class TCodecFunctions {
public:
    // `fill(TTable& table, QString& error)` binds the members and says whether all were.
    template <class TFill> explicit TCodecFunctions(TFill fill) { FBound = fill(FTable, FError); }
    // The table, or null with `error` set to why it could not be bound.
    const TTable* Get(QString* error) const {
        if (!FBound && error)
            *error = FError;
        return FBound ? &FTable : nullptr;
    }

private:
    TTable FTable;
    QString FError;
    bool FBound = false;
};
