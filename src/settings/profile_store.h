// The built-in profile library: one XML file "<name>.xml" per profile in the profile
// folder, each saved under a temporary name and renamed into place. A file that cannot
// be read is reported through the host with its name and left out; the others load.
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
    // The listed profile of exactly this name, or null.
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

// Whether a profile name can be used as a plain file name of the profile folder: not
// empty, no slash or backslash, no control character, not starting with a dot (which
// also rules out "." and ".."), and short enough for the file system. `why` says
// what is wrong.
bool IsPlainProfileName(const QString& name, QString* why);
