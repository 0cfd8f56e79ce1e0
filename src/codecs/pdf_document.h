// A PDF document written page by page: one picture per page, on the paper size of
// the PDF record, with the record's compression and document information.
//
// A created document lives under a temporary name beside its path and is renamed into
// place by Close. Every page is written completely before AddPage returns, so a run
// that stops early (an error, a cancel, the object going out of scope) still closes
// into a valid document of the pages added so far.
//
// Placement: the picture keeps its proportions and is centred on the page. It is shown
// at its own size (pixels at the recorded DPI, 72 DPI when there is none) and scaled
// down, never up, when that does not fit the page.
#pragma once

#include "codecs/codec.h"
#include "engine/atomic_file.h"
#include "engine/format_records.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <memory>
#include <vector>

class TPdfDocument {
public:
    explicit TPdfDocument(TPdfFormatInfo options);
    ~TPdfDocument(); // closes a document that is still open
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    // Starts a document at `path`; CannotOpen when its folder refuses the file.
    TCodecResult Create(const QString& path);
    // Starts a document in a stream the caller owns (and renames into place itself).
    TCodecResult Begin(FILE* stream);

    // Adds the picture as the next page. The DPI of `params` sizes it; the compression
    // and paper size come from the record. A failed or cancelled page is left out and
    // the pages before it stay; after a write error every later call fails.
    TCodecResult AddPage(const QImage& image, const TImageParams& params, const TProgressFn& progress = {});

    // Writes the page tree, the document information and the cross-reference table;
    // a created document is then put in place (over an existing file when `replace`;
    // else a taken name moves on to `nextName`, and Path() tells where it went). A
    // document without any page is not kept: nothing is written and the result says why.
    TCodecResult Close(bool replace = true, const TNextFreeName& nextName = {});
    // Where a created document is, or went on Close.
    QString Path() const { return FPath; }

    bool IsOpen() const { return FStream != nullptr; }
    int PageCount() const { return int(FPages.size()); }

    // Where a picture of `pixels` at `dpiX` x `dpiY` goes on a page of `page` points:
    // the rectangle in points, origin at the bottom left.
    static QRectF PlaceOnPage(QSize pixels, double dpiX, double dpiY, QSizeF page);

private:
    int NewObject();
    bool BeginObject(int number);
    bool Put(const QByteArray& bytes);
    bool PutRaw(const char* data, qsizetype size);
    TCodecResult WriteFailure() const;
    void Abandon();

    TPdfFormatInfo FOptions;
    std::unique_ptr<TAtomicFile> FFile; // set when the document owns its file
    QString FPath;
    FILE* FStream = nullptr;
    qint64 FOffset = 0;
    bool FFailed = false;
    QString FError;
    std::vector<qint64> FObjectOffsets; // index = object number - 1
    std::vector<int> FPages;            // object numbers of the page objects
    int FCatalog = 0;
    int FPageTree = 0;
    int FInfo = 0;
};
