/*
 * Builds output paths for a list of sources. CheckRenamePattern screens the pattern, NamePart
 * expands it per source through the shared wildcard manager, the name is cut to the path and byte
 * limits, and collisions first with earlier outputs of the list and then with files on disk are
 * resolved through the host. BuildOutputFileNames and GetOutputFileName both reset the manager's
 * counter and set its Rename flag, so its state comes from whichever call ran last. A failed
 * check, an unreadable wildcard or Cancel empties the whole result.
 */
#include "naming/output_list.h"

#include "codecs/codec_registry.h"
#include "engine/name_bytes.h"
#include "engine/printable_text.h"
#include "engine/texts.h"
#include "engine/utility.h"
#include "naming/output_names.h"
#include "naming/picture_info_manager.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString kForbiddenNameCharacters = QStringLiteral("\\/:*?\"<>|");

QString WildcardFailed(const QString& source, const QString& reason) {
    return QCoreApplication::translate("Vantrel", "Can't build the output name of \"%1\": %2.")
        .arg(source, reason);
}

// The name part of one source by the rename preset, before any collision handling.
QString NamePart(int preset, const QString& pattern, TZoPictureInfoManager& wildcards,
                 const TImageParams& params, const TImageParams& counterParams, const TResizeSettings* resize,
                 const TBorderInfo* border, const QString& source, QString* error) {
    // Preset 0 turns an empty expansion into "image"; every preset other than 0 and 2 falls back
    // to the original base name, which can still be empty.
    switch (preset) {
    case rnPattern: {
        const QString name = wildcards.ReplaceWildCard(pattern, &params, resize, border, source, error);
        return name.isEmpty() ? QStringLiteral("image") : name;
    }
    case rnOriginalCounter: {
        // The counter wildcard is looked up by its translated name and rendered with
        // counterParams, which lets the preview feed it the first entry's parameters.
        const int counterId = wildcards.IndexOf(QCoreApplication::translate("Vantrel", "Counter"));
        return ExtractBaseName(source) + u'_' +
               wildcards.FindStringByWildcard(counterId, &counterParams, resize, border, source, error);
    }
    default:
        return ExtractBaseName(source);
    }
}

// Cuts the name so that folder and name take at most the path limit. A folder that
// alone reaches the limit leaves the name whole: a name cut to nothing would send every
// source to the same hidden file, and Linux paths allow far more than the limit.
QString LimitNameLength(const QString& folder, QString name) {
    // With a 250-character folder the name stays whole; with a 200-character folder a 60-character
    // name keeps 40 characters.
    if (folder.size() + name.size() <= kMaxOutputPathLength || folder.size() >= kMaxOutputPathLength)
        return name;
    qsizetype keep = kMaxOutputPathLength - folder.size();
    // If the 40th kept character is the first half of a surrogate pair, 39 are kept.
    if (keep > 0 && name[keep - 1].isHighSurrogate())
        --keep; // never split a character in two
    return keep > 0 ? name.left(keep) : name;
}

// The folder the output of source `index` goes into, below the destination.
QString OutputFolder(const TOutputNameRequest& request, int index) {
    // value() gives an empty string past the end of SubFolders, so sources beyond a shorter list
    // go to DesFolder itself.
    const QString sub = request.SubFolders.value(index);
    return sub.isEmpty() ? request.DesFolder : IncludePathSlash(request.DesFolder) + sub;
}

} // namespace

TImageParams ReadHeaderParams(const QString& path) {
    TReadOptions options;
    options.HeaderOnly = true;
    TReadResult read = TCodecRegistry::Instance().Read(path, options);
    // A failed read, including a missing file, gives default parameters instead of an error.
    return read.ok() ? std::move(read.Params) : TImageParams();
}

TRenamePatternCheck CheckRenamePattern(int preNameIdx, const QString& pattern) {
    // An empty pattern is an error only for preset 0, while forbidden characters fail even under
    // presets that do not use the pattern.
    if (pattern.isEmpty() && preNameIdx == rnPattern)
        return TRenamePatternCheck::Empty;
    // A control character is no more a part of a file name than a slash is.
    for (QChar c : pattern)
        if (kForbiddenNameCharacters.contains(c))
            return TRenamePatternCheck::ForbiddenCharacter;
    if (HasControlCharacters(pattern))
        return TRenamePatternCheck::ForbiddenCharacter;
    return TRenamePatternCheck::Ok;
}

bool CheckRenamePattern(int preNameIdx, const QString& pattern, IZoHost* host) {
    const TRenamePatternCheck check = CheckRenamePattern(preNameIdx, pattern);
    if (check == TRenamePatternCheck::Ok)
        return true;
    // With no host the check fails without a message.
    if (host)
        host->ShowMessage(TMsgKind::Error,
                          check == TRenamePatternCheck::Empty ? Texts::InvalidOutputName()
                                                              : Texts::ForbiddenNameCharacters(),
                          mbOK);
    return false;
}

QList<TOutputChoice> BuildOutputFileNames(const TOutputNameRequest& request, TZoPictureInfoManager& wildcards,
                                          IZoHost* host) {
    if (!CheckRenamePattern(request.PreNameIdx, request.Pattern, host))
        return {};
    // The extension is lower-cased and given its dot once for all sources.
    const QString ext = u'.' + GetFormatExt(request.Format).toLower();
    wildcards.ResetCounter();
    // With CounterStart 1 the counter is set to 0, and the first read steps it to 1.
    wildcards.SetCounter(request.CounterStart - 1); // the counter steps before it is read
    wildcards.SetFlag(Rename);
    QList<TOutputChoice> outputs;
    // The paths given so far, for the collisions within the list.
    QStringList taken;
    // One apply-all flag and one remembered answer serve both questions.
    bool applyToAll = false;
    TCollisionAnswer remembered = TCollisionAnswer::Cancel;

    // Once apply-to-all has been chosen, later collisions of either kind reuse the remembered
    // answer without asking. With no host the reply keeps its default-constructed values.
    auto ask = [&](const QString& text, const QString& path) -> bool {
        if (applyToAll)
            return true;
        TCollisionReply reply;
        if (host)
            reply = host->AskNameCollision({text, path, true});
        remembered = reply.Answer;
        applyToAll = reply.ApplyToAll;
        return remembered != TCollisionAnswer::Cancel;
    };
    auto paramsOf = [&](int index) {
        // The request's callback wins when set; otherwise the file header is read for each source.
        return request.Params ? request.Params(index) : ReadHeaderParams(request.Sources[index]);
    };
    auto add = [&](const TOutputChoice& choice) {
        outputs << choice;
        // Every choice is recorded, including Skip and Nameless ones with an empty path, so taken
        // can hold empty strings.
        taken << choice.Path;
    };

    for (int i = 0; i < request.Sources.size(); ++i) {
        const QString& source = request.Sources[i];
        const QString folder = IncludePathSlash(request.SameFolderAsSource ? QFileInfo(source).path()
                                                                           : OutputFolder(request, i));
        // Preset 1 needs no wildcards, so no header is read for it.
        const bool needsParams = request.PreNameIdx == rnPattern || request.PreNameIdx == rnOriginalCounter;
        const TImageParams params = needsParams ? paramsOf(i) : TImageParams();
        QString error;
        // The same parameters go in twice: in a build each source's counter uses its own
        // parameters, while the preview passes the first entry's.
        QString name = NamePart(request.PreNameIdx, request.Pattern, wildcards, params, params,
                                request.Resize, request.Border, source, &error);
        // One wildcard that cannot be read ends the whole list after its error message.
        if (!error.isEmpty()) {
            if (host)
                host->ShowMessage(TMsgKind::Error, WildcardFailed(source, error), mbOK);
            return {};
        }
        // An empty name still takes an entry, so outputs stays aligned with Sources by index.
        if (name.isEmpty()) {
            if (host)
                host->ShowMessage(TMsgKind::Information, Texts::NameEmptyForSource(), mbYes);
            add({{}, TOutputAction::Nameless});
            continue;
        }
        // Within the path limit in characters and the file system's limit in bytes.
        name = FitFileName(LimitNameLength(folder, name), ext);

        TOutputChoice choice{folder + name + ext, TOutputAction::Write};
        // Case-sensitive: "A.jpg" and "a.jpg" in one list do not collide here.
        if (taken.contains(choice.Path, Qt::CaseSensitive)) {
            if (!ask(Texts::FileExistsInList(), choice.Path))
                return {};
            const std::optional<TOutputChoice> resolved =
                ResolveNameCollision(TCollisionKind::InBatch, remembered, name, taken, ext, folder, host);
            if (!resolved)
                return {};
            choice = *resolved;
            // A Skip or Nameless resolution is recorded without the disk check.
            if (!choice.Writes()) {
                add(choice);
                continue;
            }
        }
        // A path, including one just renamed because of an in-list collision, is taken as it is
        // when no file of that name exists.
        if (!QFileInfo::exists(choice.Path)) {
            add(choice);
            continue;
        }
        if (!ask(Texts::FileAlreadyExists(), choice.Path))
            return {};
        const std::optional<TOutputChoice> resolved =
            ResolveNameCollision(TCollisionKind::OnDisk, remembered, name, taken, ext, folder, host);
        if (!resolved)
            return {};
        add(*resolved);
    }
    // On success outputs has one entry per source, in source order.
    return outputs;
}

QStringList WrittenPaths(const QList<TOutputChoice>& outputs) {
    // Skip and Nameless entries are dropped, so indexes here no longer match the sources.
    QStringList paths;
    for (const TOutputChoice& output : outputs)
        if (output.Writes())
            paths << output.Path;
    return paths;
}

QString GetOutputFileName(const TOutputNamePreview& preview, TZoPictureInfoManager& wildcards,
                          QString* error) {
    const QString ext = u'.' + GetFormatExt(preview.Format).toLower();
    // Position is set without the subtraction a build makes; with a counter that steps before it
    // is read, entry 0 shows the value a build starting at 1 gives the first source.
    wildcards.ResetCounter();
    wildcards.SetCounter(preview.Position);
    wildcards.SetFlag(Rename);
    // Unlike a build, the name is not cut to the length limits or checked against other outputs
    // and the disk, so it can differ from the path finally written.
    return NamePart(preview.PreNameIdx, preview.Pattern, wildcards, preview.Params, preview.FirstParams,
                    preview.Resize, preview.Border, preview.SourcePath, error) +
           ext;
}
