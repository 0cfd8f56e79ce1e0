/*
 * Builds a multi-page TIFF inside one temporary file owned by TAtomicFile. Each AddPage opens a
 * fresh libtiff handle on the file's descriptor, writes one page through WriteTiffPage, then
 * closes the handle. If the page fails, RemoveTrailingPages cuts the directory chain back to the
 * FPages good pages; if that cut also fails, FBroken makes the writer refuse every later page.
 * Close commits the file to its name only when it holds at least one page and is not broken.
 */
#include "codecs/tiff_document_writer.h"

#include "codecs/tiff_handle.h"
#include "codecs/tiff_page_writer.h"
#include "engine/atomic_file.h"

#include <cstdio>
#include <unistd.h>

TTiffDocumentWriter::TTiffDocumentWriter(QString path) : FPath(std::move(path)) {}

TTiffDocumentWriter::~TTiffDocumentWriter() {
    Discard();
}

TCodecResult TTiffDocumentWriter::AddPage(const QImage& image, const TImageParams& params,
                                          const TProgressFn& progress) {
    // Once a repair has failed, the directory chain is in an unknown state, so every later page is
    // refused until Close or Discard.
    if (FBroken)
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  QStringLiteral("the document could not be repaired"));
    if (!FFile) {
        auto file = std::make_unique<TAtomicFile>(FPath);
        if (!file->Open())
            return TCodecResult::Fail(TCodecStatus::CannotOpen, file->Error());
        FFile = std::move(file);
    }
    const int fd = fileno(FFile->Stream());
    // The file is reopened for every page: created with the first, appended to after.
    TTiffHandle tiff;
    if (!tiff.OpenDescriptor(fd, FPages == 0 ? "w" : "a", FPath))
        return TCodecResult::Fail(TCodecStatus::WriteFailed, tiff.Error());
    // FPages doubles as the page index, so the first page is numbered 0. A failed page that is
    // repaired leaves the next page with the same index.
    TCodecResult result = WriteTiffPage(tiff, image, params, FPages, progress);
    // Closed even after a failed write, so libtiff releases the handle and ends whatever directory
    // it was filling; the repair below then removes that directory.
    const bool closed = tiff.Close();
    if (result.ok() && closed) {
        ++FPages;
        return result;
    }
    if (result.ok())
        result = TCodecResult::Fail(TCodecStatus::WriteFailed,
                                    tiff.Error().isEmpty() ? QStringLiteral("the page cannot be finished")
                                                           : tiff.Error());
    QString repairError;
    // The repair's own error is not reported: the caller gets the page's failure, and only FBroken
    // records that the repair failed too.
    if (!RemoveTrailingPages(&repairError))
        FBroken = true;
    return result;
}

// Takes out whatever a failed page left after the last good one. libtiff closes a
// directory it was filling when the handle closes, so the chain may hold a partial page.
bool TTiffDocumentWriter::RemoveTrailingPages(QString* error) {
    const int fd = fileno(FFile->Stream());
    if (FPages == 0) {
        // Nothing worth keeping: start again from an empty file.
        if (::ftruncate(fd, 0) != 0) {
            *error = QStringLiteral("the file cannot be emptied");
            return false;
        }
        return true;
    }
    TTiffHandle tiff;
    if (!tiff.OpenDescriptor(fd, "r+", FPath)) {
        *error = tiff.Error();
        return false;
    }
    // libtiff numbers directories from 1 here and they are unlinked from the last one backwards.
    // With 3 directories and FPages 2, only directory 3 is removed.
    for (int count = int(TIFFNumberOfDirectories(tiff.Get())); count > FPages; --count)
        if (!TIFFUnlinkDirectory(tiff.Get(), tdir_t(count))) {
            *error = tiff.Error();
            return false;
        }
    if (!tiff.Close()) {
        *error = tiff.Error();
        return false;
    }
    return true;
}

TCodecResult TTiffDocumentWriter::Close(bool replace, const TNextFreeName& nextName) {
    // With no file yet, no page, or a broken file, the temporary file is dropped and nothing
    // reaches the target name. Discard also clears FBroken for the next document.
    if (!FFile || FPages == 0 || FBroken) {
        const bool broken = FBroken;
        Discard();
        return TCodecResult::Fail(TCodecStatus::WriteFailed,
                                  broken ? QStringLiteral("the document could not be repaired")
                                         : QStringLiteral("the document has no page"));
    }
    const bool committed = FFile->Commit(replace, nextName);
    // Read before FFile is reset, because the reset drops the object that holds the message.
    const QString error = FFile->Error();
    if (committed)
        FPath = FFile->Target();
    FFile.reset();
    FPages = 0;
    if (!committed)
        return TCodecResult::Fail(TCodecStatus::WriteFailed, error);
    return TCodecResult::Success();
}

void TTiffDocumentWriter::Discard() {
    FFile.reset(); // the temporary file goes with it
    FPages = 0;
    FBroken = false;
}
