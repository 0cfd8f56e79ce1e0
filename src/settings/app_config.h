// config.ini: what the main window remembers from one run to the next (the
// destination-folder history, three dialog folders, the subfolder choice and whether
// the completion dialog is shown). Page settings are never kept here: profiles do that.
#pragma once

#include <QString>
#include <QStringList>

struct TAppConfig {
    QStringList Folders; // destination history, most recent first
    bool AlwaysShow = true;
    QString OpenImageDir; // add-images and watermark-image dialogs
    QString SelFolderDir; // folder-selection dialog (Add Folder, destination Browse)
    bool Recursive = false;
    QString DesFolderDir; // destination of the last conversion
    QString Language;     // chosen in the language dialog ("en", "de", ...); empty: none yet
};

// Section and key names, spelled exactly as the file holds them.
namespace ConfigKeys {
inline QString FolderSection() {
    return QStringLiteral("Folder");
}
inline QString FolderKey(int n) {
    return QStringLiteral("Folder") + QString::number(n);
}
inline QString AlwaysShowSection() {
    return QStringLiteral("Always show when conversion completed");
}
inline QString AlwaysShowKey() {
    return QStringLiteral("value");
}
inline QString OpenImageSection() {
    return QStringLiteral("OpenImageDir");
}
inline QString SelFolderSection() {
    return QStringLiteral("SelFolderDir");
}
inline QString DesFolderSection() {
    return QStringLiteral("DesFolderDir");
}
inline QString InitDirKey() {
    return QStringLiteral("InitDir");
}
inline QString RecursiveKey() {
    return QStringLiteral("Recursive");
}
inline QString LanguageSection() {
    return QStringLiteral("Language");
}
inline QString LanguageKey() {
    return QStringLiteral("Code");
}
} // namespace ConfigKeys

// Highest history key number read (Folder0 to Folder8).
constexpr int kConfigHistoryKeys = 9;

// `configFile` is the per-user data folder + "/config/config.ini". The caller sets the
// three folder fields to the pictures folder first: a folder the file does not name,
// or names but that no longer exists, keeps that value. Nothing is read when the
// config folder cannot be created; the file never produces a message.
void LoadConfig(const QString& configFile, TAppConfig& config);

// Writes the history and the settings (the language only once one was chosen, so that
// until then the window follows the system's language); false when nothing could be written (the
// folder cannot be created, or config.ini exists but is not writable). Keys of an
// earlier, longer history are left in the file.
bool SaveConfig(const QString& configFile, const TAppConfig& config);
