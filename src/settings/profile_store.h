// The built-in profile library: one XML file "<name>.xml" per profile in the profile
// folder, each saved under a temporary name and renamed into place. A file that cannot
// be read is reported through the host with its name and the reason, and stays in the
// list as an unreadable profile, so the places of the others do not change.
#pragma once

#include "settings/profile_manager.h"

#include <vector>

class IZoHost;

class TZoProfileStore final : public IZoProfileManager {
public:
    // `host` hears about profile files that cannot be loaded; it may be null.
    explicit TZoProfileStore(IZoHost* host = nullptr);
    ~TZoProfileStore() override;

    bool Init(const QString& folder) override;
    void Finalize() override;
    void LoadProfiles() override;
    int SaveProfile(const QString& name, TProfilePtr& profile, bool overwrite) override;
    bool DeleteProfile(const QString& name) override;
    TProfileList GetProfiles() const override;

    void SetHost(IZoHost* host) { FHost = host; }
    QString Folder() const { return FFolder; }
    // The file a profile of this name is stored in (the name is not checked).
    QString ProfilePath(const QString& name) const;
    // The listed profile of exactly this name (readable or not), or null.
    const TProfile* FindProfile(const QString& name) const;
    // Why the last SaveProfile or DeleteProfile failed.
    QString LastError() const { return FError; }

private:
    void Insert(TProfilePtr profile);
    void Remove(const QString& name);

    IZoHost* FHost;
    QString FFolder; // ends with '/'
    std::vector<TProfilePtr> FProfiles;
    QString FError;
};

// The longest profile name the window and vantrel-cli take.
constexpr int kMaxProfileNameLength = 128;

// Whether a profile name can be used as a plain file name of the profile folder: not
// empty, no slash or backslash, no control character, not starting with a dot (which
// also rules out "." and ".."), at most kMaxProfileNameLength characters and short
// enough for the file system. `why` says what is wrong.
bool IsPlainProfileName(const QString& name, QString* why);

// The profile folder that the window, mini mode and vantrel-cli all use: the folder the
// setting "Profile" names (system-wide, then the user's), when it is one; otherwise
// the per-user profile folder of the program named `appName`.
QString ProfileFolder(const QString& appName);
