// TZoImageManager::DownloadImages: fetches each address, decodes what came, and writes
// the picture anew into the chosen folder under a plain name taken from the address.
// The transfer runs asynchronously in the caller's thread and the decoding and writing
// on a worker, so the caller's window stays live throughout.
#include "batch/image_manager.h"

#include "batch/download_names.h"
#include "batch/host_bridge.h"
#include "codecs/codec_registry.h"
#include "engine/atomic_file.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "library/url_fetcher.h"
#include "naming/output_names.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryFile>

namespace {

struct TDownloadOutcome {
    QString Path;   // written file; empty when the address failed
    QString Reason; // why it failed
    bool Cancelled = false;
    QString WriteError; // the folder refused the file: the command ends
};

// Writes `image` as folder/base+ext, never over an existing file: a name taken in the
// meantime moves on to the next unique name.
TCodecResult WriteNewFile(const QString& folder, const TDownloadName& name, const TReadResult& image,
                          const std::atomic<bool>& cancel, QString& path) {
    auto nextFree = [&](const QString&) {
        return folder + MakeUniqueName(folder, name.Ext, name.Base, 1, {}) + name.Ext;
    };
    path = QFileInfo::exists(folder + name.Base + name.Ext) ? nextFree(path) : folder + name.Base + name.Ext;
    TAtomicFile file(path);
    if (!file.Open())
        return TCodecResult::Fail(TCodecStatus::CannotOpen, file.Error());
    const TCodecResult written =
        name.Writer->Write(file.Stream(), image.Image, image.Params, [&](int) { return !cancel.load(); });
    if (!written.ok())
        return written;
    if (!file.Commit(false, nextFree))
        return TCodecResult::Fail(TCodecStatus::WriteFailed, file.Error());
    path = file.Target();
    return TCodecResult::Success();
}

// Why what came from an address is no picture: a web page says so, anything else is
// an invalid image with the reader's reason.
QString UndecodedReason(const QString& contentType, const QString& readError) {
    if (contentType.startsWith(QLatin1String("text/html"), Qt::CaseInsensitive))
        return QStringLiteral("the address gave a web page, not an image");
    return readError.isEmpty() ? Texts::InvalidImage()
                               : Texts::InvalidImage() + QStringLiteral(": ") + readError;
}

} // namespace

QStringList TZoImageManager::DownloadImages(const QStringList& urls, const QString& dir) {
    QStringList written = DownloadEachImage(urls, dir);
    written.removeAll(QString());
    return written;
}

QStringList TZoImageManager::DownloadEachImage(const QStringList& urls, const QString& dir) {
    QStringList addresses;
    for (const QString& url : urls)
        if (!url.trimmed().isEmpty())
            addresses << url.trimmed();
    const QString folder = IncludePathSlash(dir);
    if (folder.isEmpty() || (!QFileInfo(folder).isDir() && !ForceFolder(folder)))
        return {};

    THostBridge host(FHost);
    ResetCancel();
    host.BeginProgress(TProgressSlot::Adding, int(addresses.size()), Texts::Downloading(), {&FCancel});
    QNetworkAccessManager manager;
    QStringList result;
    QStringList failed;
    QStringList reasons;
    QString writeError;

    for (const QString& address : addresses) {
        TDownloadOutcome outcome;
        const QUrl url(address);
        QTemporaryFile body(QDir::tempPath() + QStringLiteral("/vantrel-download-XXXXXX"));
        if (!body.open()) {
            writeError = body.errorString();
            break;
        }
        const TFetchResult fetched = FetchUrl(manager, url, body, FDownloadSettings, &FCancel);
        if (fetched.Cancelled)
            break;
        outcome.Reason = fetched.Error;
        if (fetched.Ok && !body.flush())
            outcome.Reason = body.errorString();
        else if (fetched.Ok) {
            TReadOptions options;
            options.Progress = [this](int) { return !FCancel.load(); };
            RunOnWorkerAndWait([&] {
                const TReadResult read = TCodecRegistry::Instance().Read(body.fileName(), options);
                if (read.Result.Status == TCodecStatus::Cancelled) {
                    outcome.Cancelled = true;
                    return;
                }
                if (!read.ok() || read.Image.isNull()) {
                    outcome.Reason = UndecodedReason(fetched.ContentType, read.Result.Message);
                    return;
                }
                const TDownloadName name = MakeDownloadName(DownloadSegment(url), read.Params.SourceFormat);
                if (!name.Writer) {
                    outcome.Reason = QStringLiteral("no format to save the picture in");
                    return;
                }
                QString path;
                const TCodecResult saved = WriteNewFile(folder, name, read, FCancel, path);
                if (saved.ok())
                    outcome.Path = path;
                else if (saved.Status == TCodecStatus::Cancelled)
                    outcome.Cancelled = true;
                else if (saved.Status == TCodecStatus::CannotOpen)
                    outcome.WriteError =
                        Texts::CannotOpenFile() + path + QStringLiteral("\r\n") + saved.Message;
                else
                    outcome.Reason = saved.Message;
            });
        }
        if (outcome.Cancelled)
            break;
        if (!outcome.WriteError.isEmpty()) {
            writeError = outcome.WriteError;
            break;
        }
        result << outcome.Path;
        if (outcome.Path.isEmpty()) {
            failed << address;
            reasons << (outcome.Reason.isEmpty() ? Texts::InvalidImage() : outcome.Reason);
        }
        host.StepProgress(TProgressSlot::Adding, 1);
        if (FCancel.load())
            break;
    }
    host.EndProgress(TProgressSlot::Adding);

    if (!writeError.isEmpty())
        host.ShowMessage(TMsgKind::Error, writeError, mbOK);
    if (!failed.isEmpty())
        host.ReportInvalidImages(failed, reasons);
    while (result.size() < addresses.size())
        result << QString();
    return result;
}
