/*
 * Keeps the profiles of one folder in memory, sorted by name, and mirrors saves and deletions to
 * the XML file named after each profile. Init sets the folder and creates it when needed.
 * LoadProfiles reads every profile file in it, and keeps an empty entry with a load error for each
 * file that fails. SaveProfile writes a profile only after its XML has been read back
 * successfully, writes it through an atomic file, and then takes ownership of it.
 * IsPlainProfileName checks every name before it becomes a path, and FError holds the reason for
 * the last failed save or delete.
 */
#include "settings/profile_store.h"

#include "engine/atomic_file.h"
#include "engine/host.h"
#include "engine/utility.h"
#include "engine/working_folders.h"
#include "settings/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {
const QString kExtension = QStringLiteral(".xml");

// The longest file name most Linux file systems take, in bytes.
constexpr int kMaxFileNameBytes = 255;

// Orders names case-insensitively, and breaks ties with a case-sensitive comparison so the order
// stays fixed: "alpha" sorts before "Beta", and "Alpha" before "alpha".
bool NameLess(const TProfilePtr& a, const TProfilePtr& b) {
    const int byCase = a->Name.compare(b->Name, Qt::CaseInsensitive);
    return byCase != 0 ? byCase < 0 : a->Name < b->Name;
}
} // namespace

// Accepts only names that can be a single file name inside the folder. A leading dot is refused
// because LoadProfiles skips dot files.
bool IsPlainProfileName(const QString& name, QString* why) {
    auto refuse = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("the profile name is empty"));
    if (name.startsWith(u'.'))
        return refuse(QStringLiteral("the profile name \"%1\" starts with a dot").arg(name));
    for (const QChar c : name) {
        if (IsPathSlash(c))
            return refuse(QStringLiteral("the profile name \"%1\" contains a slash or backslash").arg(name));
        if (c.category() == QChar::Other_Control)
            return refuse(QStringLiteral("the profile name contains a control character"));
    }
    if (name.size() > kMaxProfileNameLength)
        return refuse(
            QStringLiteral("the profile name is longer than %1 characters").arg(kMaxProfileNameLength));
    // Counts UTF-8 bytes, not characters: a 100-character name made of three-byte characters, plus
    // ".xml", is 304 bytes and is refused even if the character limit allows it.
    if ((name + kExtension).toUtf8().size() > kMaxFileNameBytes)
        return refuse(QStringLiteral("the profile name is too long for a file name"));
    return true;
}

TZoProfileStore::TZoProfileStore(IZoHost* host) : FHost(host) {}

TZoProfileStore::~TZoProfileStore() = default;

bool TZoProfileStore::Init(const QString& folder) {
    // The trailing separator lets ProfilePath append the name directly; an empty folder makes Init
    // fail.
    FFolder = IncludePathSlash(folder);
    if (FFolder.isEmpty())
        return false;
    return QFileInfo(FFolder).isDir() || ForceFolder(FFolder);
}

void TZoProfileStore::Finalize() {
    FProfiles.clear();
}

QString TZoProfileStore::ProfilePath(const QString& name) const {
    return FFolder + name + kExtension;
}

const TProfile* TZoProfileStore::FindProfile(const QString& name) const {
    for (const TProfilePtr& profile : FProfiles)
        if (profile->Name == name)
            return profile.get();
    return nullptr;
}

void TZoProfileStore::Insert(TProfilePtr profile) {
    // Removing first keeps names unique; upper_bound then inserts at the point that keeps the list
    // sorted by NameLess.
    Remove(profile->Name);
    const auto at = std::upper_bound(FProfiles.begin(), FProfiles.end(), profile, NameLess);
    FProfiles.insert(at, std::move(profile));
}

void TZoProfileStore::Remove(const QString& name) {
    std::erase_if(FProfiles, [&](const TProfilePtr& p) { return p->Name == name; });
}

void TZoProfileStore::LoadProfiles() {
    // Reloading discards every profile in memory, including those inserted by SaveProfile, and
    // rebuilds the list from the folder.
    FProfiles.clear();
    if (FFolder.isEmpty())
        return;
    const QFileInfoList files = QDir(FFolder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        QString name = file.fileName();
        if (!name.endsWith(kExtension) || name.startsWith(u'.'))
            continue; // not a profile, or a save in progress
        name.chop(kExtension.size());
        QString why;
        TProfilePtr profile;
        if (IsPlainProfileName(name, &why))
            profile = ReadProfileFile(file.filePath(), &why);
        // A file that fails the name check or cannot be read still gets a list entry: a bare
        // profile with its name and LoadError, so DeleteProfile can still find it by name.
        if (!profile) {
            if (FHost)
                FHost->ShowMessage(
                    TMsgKind::Warning,
                    QStringLiteral("The profile file \"%1\" can't be loaded:\n%2").arg(file.filePath(), why),
                    mbOK);
            profile = std::make_unique<TProfile>();
            profile->Name = name;
            // ReadProfileFile can fail without giving a reason, so a fallback text fills
            // LoadError.
            profile->LoadError = why.isEmpty() ? QStringLiteral("the file cannot be read") : why;
        }
        Insert(std::move(profile));
    }
}

// Returns an sp code and sets FError on failure, in which case the caller keeps the profile. Only
// on spSaved is the profile moved into the store, leaving the caller's pointer null.
int TZoProfileStore::SaveProfile(const QString& name, TProfilePtr& profile, bool overwrite) {
    FError.clear();
    if (!profile) {
        FError = QStringLiteral("no profile to save");
        return spWriteFailed;
    }
    if (!IsPlainProfileName(name, &FError))
        return spNameRefused;
    const QString path = ProfilePath(name);
    const QFileInfo target(path);
    // A dangling symbolic link counts as existing, so without overwrite it is not replaced.
    if ((target.exists() || target.isSymLink()) && !overwrite)
        return spExists;
    if (FFolder.isEmpty() || (!QFileInfo(FFolder).isDir() && !ForceFolder(FFolder))) {
        FError = QStringLiteral("the profile folder \"%1\" cannot be created").arg(FFolder);
        return spWriteFailed;
    }
    // The profile takes the name it is saved under, even if the save then fails.
    profile->Name = name;
    // A profile that would not load back as it is is not saved at all.
    QString why;
    const QByteArray content = WriteProfileXml(*profile, &why);
    // Reads the XML back before anything touches the disk, so a profile that would not load is
    // never written.
    if (content.isEmpty() || !ReadProfileXml(content, &why)) {
        FError = QStringLiteral("the profile cannot be stored: %1").arg(why);
        return spWriteFailed;
    }
    TAtomicFile file(path);
    if (!file.Open()) {
        FError = QStringLiteral("%1: %2").arg(path, file.Error());
        return spWriteFailed;
    }
    // A short write and a failed commit are both reported with the file's error text, or with
    // "write failed" when the file gives none.
    if (std::fwrite(content.constData(), 1, size_t(content.size()), file.Stream()) !=
            size_t(content.size()) ||
        !file.Commit(true)) {
        FError = QStringLiteral("%1: %2").arg(path, file.Error().isEmpty() ? QStringLiteral("write failed")
                                                                           : file.Error());
        return spWriteFailed;
    }
    Insert(std::move(profile));
    return spSaved;
}

// Removes the file if it exists, even as a dangling link, and then the list entry. A listed name
// with no file just drops the entry, and a name with neither is an error.
bool TZoProfileStore::DeleteProfile(const QString& name) {
    FError.clear();
    if (!IsPlainProfileName(name, &FError))
        return false;
    const QString path = ProfilePath(name);
    const bool listed = FindProfile(name) != nullptr;
    const QFileInfo file(path);
    if (file.exists() || file.isSymLink()) {
        if (!QFile::remove(path)) {
            FError = QStringLiteral("%1 cannot be removed").arg(path);
            return false;
        }
    } else if (!listed) {
        FError = QStringLiteral("there is no profile named \"%1\"").arg(name);
        return false;
    }
    Remove(name);
    return true;
}

// The pointers stay owned by the store; each one is valid until its profile is replaced, removed,
// reloaded or cleared by Finalize.
TProfileList TZoProfileStore::GetProfiles() const {
    TProfileList list;
    for (const TProfilePtr& profile : FProfiles)
        list.Items << profile.get();
    list.Count = int32_t(list.Items.size());
    return list;
}

QString ProfileFolder(const QString& appName) {
    // System scope is checked before user scope, so a system-wide folder wins. A setting that
    // names a missing folder is skipped, and the working-folders default comes last.
    for (const auto scope : {QSettings::SystemScope, QSettings::UserScope}) {
        const QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("Vantrel"));
        const QString folder = settings.value(QStringLiteral("Profile")).toString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return IncludePathSlash(folder);
    }
    return GetWorkingFolders(appName).ProfileFolder;
}
