// The window's half of profiles: fills the profile row from the profile store, applies
// a chosen profile to the pages, saves the pages as a profile and deletes one, and
// returns the row to "Custom" when a setting changes by hand.
#pragma once

#include "settings/profile.h"

#include <QString>
#include <memory>

class TMainForm;
class IZoProfileManager;

class TWindowProfiles {
public:
    explicit TWindowProfiles(TMainForm* window);
    ~TWindowProfiles();

    void FillProfileList();
    void ProfileListChange(int index);
    void ProfileChange();
    void SaveProfileClick();
    void DeleteProfileClick();
    void Finalize();

    IZoProfileManager* Manager() const { return FManager.get(); }

private:
    // Whether the profile store could open the profile folder; says so when not.
    bool HaveStore();
    // The window's settings as a profile named `name`.
    TProfilePtr ProfileOfWindow(const QString& name) const;
    void ApplyProfile();
    // Saves the pages under `name`, settling a name that is taken with the user.
    void SaveUnderName(QString name);

    TMainForm* FWindow;
    std::unique_ptr<IZoProfileManager> FManager;
};
