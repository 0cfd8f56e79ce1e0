// --one-document (PDF, TIFF), --animated (GIF) and their name and frame delay.
#include "cli/option_group.h"

#include "engine/one_document.h"
#include "engine/utility.h"

namespace {

// The frame box of the GIF page: milliseconds, stored in hundredths of a second.
constexpr int kMinDelayMs = 100;
constexpr int kMaxDelayMs = 60000;

class TDocumentOptionGroup final : public TCliOptionGroup {
public:
    void AddOptions(QCommandLineParser& parser) override {
        parser.addOptions({FOneDocument, FAnimated, FName, FDelay});
    }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        const bool oneDocument = parser.isSet(FOneDocument);
        const bool animated = parser.isSet(FAnimated);
        if (oneDocument && setup.Format != ifPdf && setup.Format != ifTiff)
            return Fail(error, QStringLiteral("--one-document applies to pdf and tif output"));
        if (animated && setup.Format != ifGif)
            return Fail(error, QStringLiteral("--animated applies to gif output"));
        // A profile may have asked for one document already; that holds only while
        // the format can be one.
        if (oneDocument || animated)
            setup.InOneDoc = true;
        else if (!CanBeOneDocument(setup.Format))
            setup.InOneDoc = false;
        if (parser.isSet(FDelay) && !(setup.InOneDoc && setup.Format == ifGif))
            return Fail(error, QStringLiteral("--gif-delay needs --animated"));
        if (parser.isSet(FName) && !setup.InOneDoc)
            return Fail(error, QStringLiteral("--document-name needs --one-document or --animated"));
        if (parser.isSet(FName)) {
            const QString name = parser.value(FName);
            // The name goes between the output folder and the extension: one plain name.
            for (QChar c : name)
                if (IsPathSlash(c) || c.category() == QChar::Other_Control)
                    return Fail(error, QStringLiteral("--document-name takes a plain file name without folders"));
            if (name.isEmpty())
                return Fail(error, QStringLiteral("--document-name cannot be empty"));
            setup.DocumentName = name;
        }
        if (parser.isSet(FDelay)) {
            bool ok = false;
            const int ms = parser.value(FDelay).toInt(&ok);
            if (!ok || ms < kMinDelayMs || ms > kMaxDelayMs)
                return Fail(error, QStringLiteral("--gif-delay takes milliseconds from %1 to %2")
                                       .arg(kMinDelayMs)
                                       .arg(kMaxDelayMs));
            if (auto* gif = std::get_if<TGifFormatInfo>(&setup.FormatInfo))
                gif->DelayTime = ms / 10;
        }
        return true;
    }

    // The frames of an animation share the largest size any picture comes out at.
    bool Finish(TConvertSetup& setup, const QStringList& sources, QString* error) override {
        if (!setup.InOneDoc || setup.Format != ifGif)
            return true;
        const QSize frame =
            AnimationFrameSize(sources, &setup.Resize, &setup.Border, setup.HasCrop ? &setup.Crop : nullptr);
        setup.Resize.Width = frame.width();
        setup.Resize.Height = frame.height();
        return true;
    }

private:
    static bool Fail(QString* error, const QString& message) {
        if (error)
            *error = message;
        return false;
    }

    const QCommandLineOption FOneDocument{"one-document", "Gather all sources into one PDF or TIFF document."};
    const QCommandLineOption FAnimated{"animated", "Gather all sources into one animated GIF."};
    const QCommandLineOption FName{"document-name",
                                   "File name, without extension, of the document or animation (default Untitled).",
                                   "NAME"};
    const QCommandLineOption FDelay{"gif-delay", "Frame delay of the animation in milliseconds (100..60000).", "MS"};
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateDocumentOptionGroup() { return std::make_unique<TDocumentOptionGroup>(); }
