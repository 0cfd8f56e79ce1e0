// The profile library as the windows use it: Init with the profile folder, LoadProfiles,
// then GetProfiles / SaveProfile / DeleteProfile; Finalize last.
#pragma once

#include "settings/profile.h"

#include <QList>
#include <QString>

// Items are owned by the library and ordered by name without regard to case. A profile
// whose file could not be read is listed too (see TProfile::LoadError), so that every
// other keeps its place.
struct TProfileList {
    int32_t Count = 0;
    QList<TProfile*> Items;
};

// SaveProfile results.
enum TSaveProfileResult : int {
    spSaved = 0,
    spExists = 1,      // a profile of that name exists and overwriting was not allowed
    spNameRefused = 2, // the name cannot be a file name of the profile folder
    spWriteFailed = 3, // the folder or the file could not be written
};

class IZoProfileManager {
public:
    virtual ~IZoProfileManager() = default;

    // The profile folder (created when missing). True when it can be used.
    virtual bool Init(const QString& folder) = 0;
    virtual void Finalize() = 0;
    virtual void LoadProfiles() = 0;
    // Stores `profile` under `name` (as the file name + ".xml"). On spSaved the library
    // takes the profile over and `profile` is left empty; otherwise the caller keeps it.
    virtual int SaveProfile(const QString& name, TProfilePtr& profile, bool overwrite) = 0;
    virtual bool DeleteProfile(const QString& name) = 0;
    virtual TProfileList GetProfiles() const = 0;
};
