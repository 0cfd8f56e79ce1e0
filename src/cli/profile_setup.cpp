/*
 * Finds the profile folder through the program information file in the working folders, opens and
 * loads a profile store there, and turns a --profile value into either a profile file read from
 * disk or a stored profile looked up by name. A stored profile stays owned by the store, while a
 * file's profile is handed to the caller's pointer, so the pointer returned is valid only while
 * that owner lives.
 */
#include "cli/profile_setup.h"

#include "engine/working_folders.h"
#include "settings/profile_file.h"
#include "settings/program_data.h"

#include <QFileInfo>

QString CliProfileFolder() {
    // When the program information cannot be read, ProfileFolder gets no application name.
    const QString constData = GetWorkingFolders(QString()).ConstDataFile;
    const auto info = ReadProgramInfo(constData, nullptr);
    return ProfileFolder(info ? info->AppName : QString());
}

bool OpenCliProfileStore(TZoProfileStore& store, QString* error) {
    const QString folder = CliProfileFolder();
    if (!store.Init(folder)) {
        if (error)
            *error = QStringLiteral("the profile folder %1 cannot be created").arg(folder);
        return false;
    }
    // The store is loaded only after Init succeeds; a failed Init returns before any profile is
    // read.
    store.LoadProfiles();
    return true;
}

const TProfile* FindProfileArgument(const QString& value, TZoProfileStore& store, TProfilePtr& owned,
                                    QString* error) {
    // A value counts as a file when it ends in ".xml" in any case or holds a slash, e.g. "web.XML"
    // or "out/web". It is read from disk only if such a file exists; otherwise it is looked up
    // among the stored names.
    const bool isFile = value.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) || value.contains(u'/');
    if (isFile && QFileInfo(value).isFile()) {
        QString why;
        // `owned` takes the profile read from the file; on a read failure it is null, and so is
        // the pointer returned.
        owned = ReadProfileFile(value, &why);
        if (!owned && error)
            *error = QStringLiteral("%1: %2").arg(value, why);
        return owned.get();
    }
    if (const TProfile* profile = store.FindProfile(value)) {
        if (profile->Readable())
            return profile;
        if (error)
            *error = QStringLiteral("the profile \"%1\" cannot be read: %2").arg(value, profile->LoadError);
        return nullptr;
    }
    // A file-like value that matched neither a file nor a stored name is reported as a missing
    // file, any other value as an unknown profile name.
    if (error)
        *error =
            isFile ? QStringLiteral("%1: no such profile file").arg(value)
                   : QStringLiteral("no profile named \"%1\"; 'vantrel-cli profiles' lists them").arg(value);
    return nullptr;
}
