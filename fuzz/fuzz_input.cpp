#include "fuzz_input.h"

#include "codecs/codec_registry.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace {

// Names that some probe looks at: the formats without a signature of their own (JBIG,
// camera raw inside TIFF, packed SVG and the ImageMagick coders chosen by extension).
const char* const kNames[] = {"input",     "input.jbg",  "input.nef", "input.svg",  "input.svgz",
                              "input.tga", "input.pict", "input.mtv", "input.palm", "input.pix",
                              "input.rla", "input.wbmp", "input.ttf"};

// A multi-page input is read at its first and its last page; this many pages at most
// are believed, so a header claiming millions costs nothing.
constexpr int kLastPageBelieved = 64;

void Check(const QString& name, const char* what, const TReadResult& read, bool wantPicture,
           TFuzzOutcome& outcome) {
    ++outcome.Reads;
    if (read.ok() && wantPicture && read.Image.isNull())
        outcome.Unexplained
            << QStringLiteral("%1: %2 succeeded without a picture").arg(name, QLatin1String(what));
    else if (!read.ok() && read.Result.Message.isEmpty())
        outcome.Unexplained
            << QStringLiteral("%1: %2 failed without a reason").arg(name, QLatin1String(what));
    if (read.ok() && wantPicture && !read.Image.isNull())
        ++outcome.Pictures;
}

void ReadAs(const QString& path, const QString& name, TFuzzOutcome& outcome) {
    const TCodecRegistry& registry = TCodecRegistry::Instance();
    TReadOptions header;
    header.HeaderOnly = true;
    const TReadResult head = registry.Read(path, header);
    Check(name, "the header read", head, false, outcome);
    TReadOptions options;
    Check(name, "the read of the first page", registry.Read(path, options), true, outcome);
    const int pages = head.ok() ? std::min(head.Params.PageCount, kLastPageBelieved) : 0;
    if (pages > 1) {
        options.Page = pages - 1;
        Check(name, "the read of the last page", registry.Read(path, options), true, outcome);
    }
}

} // namespace

TFuzzOutcome ReadFuzzInput(const uint8_t* data, size_t size, const QString& folder) {
    TCodecRegistry::SetPixelLimit(kFuzzPixelLimit);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray head = bytes.left(kProbeBytes);
    // A reader that takes the bytes whatever their name is tried once; one that takes
    // them for their name alone (an ImageMagick coder chosen by extension) once a name.
    std::vector<std::pair<const TCodec*, QString>> tried;
    TFuzzOutcome outcome;
    for (const char* name : kNames) {
        const QString fileName = QString::fromLatin1(name);
        const TCodec* codec = TCodecRegistry::Instance().ForContent(head, fileName);
        if (!codec)
            continue;
        const std::pair<const TCodec*, QString> key{
            codec, codec->Probe(head, QString::fromLatin1(kNames[0])) ? QString() : fileName};
        if (std::find(tried.begin(), tried.end(), key) != tried.end())
            continue;
        tried.push_back(key);
        const QString path = folder + u'/' + QString::fromLatin1(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            continue;
        file.close();
        ReadAs(path, codec->Name() + u' ' + QString::fromLatin1(name), outcome);
        QFile::remove(path);
    }
    return outcome;
}
