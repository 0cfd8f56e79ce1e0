/*
 * Writes a PDF straight to a stream, keeping a running byte count so that each object's file
 * position is known when it starts. Begin, or Create through it, writes the header and the catalog
 * and reserves object numbers for the page tree and the document information, which are written
 * only at Close. AddPage then writes an image object, a content stream and a page object for each
 * picture. Close writes the page tree, the information, the cross-reference table and the trailer,
 * then commits an owned file. Any failed write sets a flag that makes every later write and call
 * fail.
 */
#include "codecs/pdf_document.h"

#include "codecs/pdf_image.h"

#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Page sides outside this range are refused by common viewers.
constexpr int kMinPageSide = 1;
constexpr int kMaxPageSide = 14400;
constexpr double kDefaultDpi = 72.0;

// Prints with four decimals and strips trailing zeros and a bare point: 12.5 becomes "12.5", 3
// becomes "3", and a rounded -0 becomes "0".
QByteArray Number(double value) {
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    if (text == "-0" || text.isEmpty())
        text = "0";
    return text;
}

// An indirect reference such as "5 0 R"; every object here has generation 0.
QByteArray Ref(int object) {
    return QByteArray::number(object) + " 0 R";
}

// A text string any reader shows as typed: printable ASCII as a literal string, any
// other text as UTF-16BE with its byte-order mark.
QByteArray TextString(const QString& text) {
    // Only characters from space to tilde go in the literal form; anything else makes the whole
    // string UTF-16.
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (plain) {
        QByteArray out("(");
        for (QChar c : text) {
            // Brackets and backslashes are escaped so that the literal string ends where it
            // should.
            if (c == u'(' || c == u')' || c == u'\\')
                out += '\\';
            out += char(c.unicode());
        }
        return out + ')';
    }
    // Each QChar is written as two bytes, high byte first, after the FE FF mark.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray DateString(const QDateTime& when) {
    // An offset of +90 minutes is written as "+01'30'" after the local time.
    const int offset = when.offsetFromUtc() / 60;
    const int absOffset = std::abs(offset);
    return "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + (offset < 0 ? "-" : "+") +
           QByteArray::number(absOffset / 60).rightJustified(2, '0') + '\'' +
           QByteArray::number(absOffset % 60).rightJustified(2, '0') + "')";
}

} // namespace

TPdfDocument::TPdfDocument(TPdfFormatInfo options) : FOptions(std::move(options)) {}

// A document still open is closed, so its pages are written out.
TPdfDocument::~TPdfDocument() {
    if (IsOpen())
        Close();
}

QRectF TPdfDocument::PlaceOnPage(QSize pixels, double dpiX, double dpiY, QSizeF page) {
    // A missing DPI on one axis takes the other axis's value, or 72 when neither has one.
    if (!(dpiX > 0))
        dpiX = dpiY > 0 ? dpiY : kDefaultDpi;
    if (!(dpiY > 0))
        dpiY = dpiX;
    double w = pixels.width() * 72.0 / dpiX;
    double h = pixels.height() * 72.0 / dpiY;
    // An empty picture gets an empty rectangle at the page centre.
    if (w <= 0 || h <= 0)
        return QRectF(page.width() / 2, page.height() / 2, 0, 0);
    // The scale never exceeds 1: 1200 x 600 pixels at 300 DPI give 288 x 144 points, which on a
    // 595 x 842 page sits at 153.5, 349.
    const double scale = std::min({1.0, page.width() / w, page.height() / h});
    w *= scale;
    h *= scale;
    return QRectF((page.width() - w) / 2, (page.height() - h) / 2, w, h);
}

TCodecResult TPdfDocument::Create(const QString& path) {
    if (IsOpen())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the document is already open"));
    auto file = std::make_unique<TAtomicFile>(path);
    if (!file->Open())
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file->Error());
    FFile = std::move(file);
    FPath = path;
    // Begin accepts this second start because the stream is the one the file owns.
    return Begin(FFile->Stream());
}

TCodecResult TPdfDocument::Begin(FILE* stream) {
    // Create hands over the stream it has just opened; any other second start is refused.
    if (IsOpen() || (FFile && FFile->Stream() != stream))
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the document is already open"));
    if (!stream)
        return TCodecResult::Fail(TCodecStatus::CannotOpen, QStringLiteral("no file to write to"));
    FStream = stream;
    // Resets the offsets and page lists, so object numbers start at 1 again for each document.
    FOffset = 0;
    FFailed = false;
    FObjectOffsets.clear();
    FPages.clear();
    // The binary comment tells transfer programs that the file is not text.
    Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // The catalog, page tree and information take objects 1, 2 and 3. Only the catalog is written
    // now, and the other two keep offset -1 until Close.
    FCatalog = NewObject();
    FPageTree = NewObject();
    FInfo = NewObject();
    BeginObject(FCatalog);
    Put("<< /Type /Catalog /Pages " + Ref(FPageTree) + " >>\nendobj\n");
    // A failed start drops the file, so a created document leaves nothing behind.
    if (FFailed) {
        const TCodecResult failure = WriteFailure();
        Abandon();
        return TCodecResult::Fail(TCodecStatus::CannotOpen, failure.Message);
    }
    return TCodecResult::Success();
}

TCodecResult TPdfDocument::AddPage(const QImage& image, const TImageParams& params,
                                   const TProgressFn& progress) {
    if (!IsOpen())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the document is not open"));
    if (FFailed)
        return WriteFailure();
    // The whole page is coded before anything is written, so a cancel or a coder
    // failure leaves the file as it was.
    const TPdfImageStream stream = MakePdfImageStream(image, FOptions.Compression, progress);
    if (!stream.Result.ok())
        return stream.Result;

    // Page sides are clamped to 1 to 14400 points.
    const int pageW = std::clamp(int(FOptions.PageW), kMinPageSide, kMaxPageSide);
    const int pageH = std::clamp(int(FOptions.pageH), kMinPageSide, kMaxPageSide);
    const QRectF place = PlaceOnPage(image.size(), params.DpiX, params.DpiY, QSizeF(pageW, pageH));

    // The three objects are numbered in order but are written only after the picture has been
    // coded.
    const int imageObject = NewObject();
    const int contentObject = NewObject();
    const int pageObject = NewObject();

    BeginObject(imageObject);
    // Length is the size of the coded data, which is written untouched between stream and
    // endstream.
    Put("<< /Type /XObject /Subtype /Image " + stream.Entries + " /Length " +
        QByteArray::number(stream.Data.size()) + " >>\nstream\n");
    PutRaw(stream.Data.constData(), stream.Data.size());
    Put("\nendstream\nendobj\n");

    // The cm matrix stretches the unit square of the image to the placement rectangle in points.
    const QByteArray content = "q\n" + Number(place.width()) + " 0 0 " + Number(place.height()) + ' ' +
                               Number(place.x()) + ' ' + Number(place.y()) + " cm\n/Im0 Do\nQ\n";
    BeginObject(contentObject);
    Put("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
        "endstream\nendobj\n");

    BeginObject(pageObject);
    Put("<< /Type /Page /Parent " + Ref(FPageTree) + " /MediaBox [0 0 " + QByteArray::number(pageW) + ' ' +
        QByteArray::number(pageH) + "] /Resources << /XObject << /Im0 " + Ref(imageObject) +
        " >> /ProcSet [/PDF /ImageB /ImageC] >> /Contents " + Ref(contentObject) + " >>\nendobj\n");
    // A page whose write failed is never recorded, and the flag makes Close abandon the file.
    if (FFailed)
        return WriteFailure();
    FPages.push_back(pageObject);
    return TCodecResult::Success();
}

TCodecResult TPdfDocument::Close(bool replace, const TNextFreeName& nextName) {
    if (!IsOpen())
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the document is not open"));
    if (FFailed) {
        const TCodecResult failure = WriteFailure();
        Abandon();
        return failure;
    }
    // A document without pages is dropped rather than closed.
    if (FPages.empty()) {
        Abandon();
        return TCodecResult::Fail(TCodecStatus::WriteFailed, QStringLiteral("the document has no pages"));
    }

    QByteArray kids;
    for (int page : FPages)
        kids += (kids.isEmpty() ? "" : " ") + Ref(page);
    BeginObject(FPageTree);
    // The page tree reuses the number reserved in Begin, so pages written earlier already point to
    // it as their parent.
    Put("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(FPages.size())) +
        " >>\nendobj\n");

    QByteArray info;
    const std::pair<const char*, const QString*> fields[] = {
        {"Title", &FOptions.Title},       {"Author", &FOptions.Author},   {"Subject", &FOptions.Subject},
        {"Keywords", &FOptions.KeyWords}, {"Creator", &FOptions.Creator}, {"Producer", &FOptions.Producer}};
    // Only non-empty information fields are written; the creation date is always added.
    for (const auto& [key, value] : fields)
        if (!value->isEmpty())
            info += QByteArray(" /") + key + ' ' + TextString(*value);
    BeginObject(FInfo);
    Put("<<" + info + " /CreationDate " + DateString(QDateTime::currentDateTime()) + " >>\nendobj\n");

    // startxref must give the offset of the table itself, which is the count of bytes written so
    // far.
    const qint64 xref = FOffset;
    const int size = int(FObjectOffsets.size()) + 1;
    // Object 0 is always the free head of the list, so there is one entry more than there are
    // objects.
    QByteArray table = "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n";
    for (qint64 offset : FObjectOffsets)
        table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    Put(table);
    Put("trailer\n<< /Size " + QByteArray::number(size) + " /Root " + Ref(FCatalog) + " /Info " + Ref(FInfo) +
        " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    if (FFailed) {
        const TCodecResult failure = WriteFailure();
        Abandon();
        return failure;
    }
    // Clearing the stream first means IsOpen is false from here on, even if the commit fails.
    FStream = nullptr;
    if (FFile) {
        const bool committed = FFile->Commit(replace, nextName);
        const QString error = FFile->Error();
        if (committed)
            FPath = FFile->Target();
        FFile.reset();
        if (!committed)
            return TCodecResult::Fail(TCodecStatus::WriteFailed, error);
    }
    return TCodecResult::Success();
}

int TPdfDocument::NewObject() {
    // Numbers start at 1 and index the offsets at number - 1; -1 marks an object not yet written.
    FObjectOffsets.push_back(-1);
    return int(FObjectOffsets.size());
}

bool TPdfDocument::BeginObject(int number) {
    // The object's file position is taken before its header is written.
    FObjectOffsets[size_t(number - 1)] = FOffset;
    return Put(QByteArray::number(number) + " 0 obj\n");
}

bool TPdfDocument::Put(const QByteArray& bytes) {
    return PutRaw(bytes.constData(), bytes.size());
}

bool TPdfDocument::PutRaw(const char* data, qsizetype size) {
    // After one failed write every later write is skipped, and FOffset stops at the last byte
    // written.
    if (FFailed)
        return false;
    if (size > 0 && std::fwrite(data, 1, size_t(size), FStream) != size_t(size)) {
        FFailed = true;
        // The system error text is kept for WriteFailure to report.
        FError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    FOffset += size;
    return true;
}

TCodecResult TPdfDocument::WriteFailure() const {
    return TCodecResult::Fail(TCodecStatus::WriteFailed,
                              FError.isEmpty() ? QStringLiteral("the document could not be written")
                                               : FError);
}

// An owned file is discarded; a caller's stream is only let go.
void TPdfDocument::Abandon() {
    FStream = nullptr;
    if (FFile) {
        FFile->Discard();
        FFile.reset();
    }
}
