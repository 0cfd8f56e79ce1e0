#include "ui/window_profiles.h"

#include "engine/texts.h"
#include "ui/main_form.h"
#include "ui/pages/format_page.h"
#include "ui/profile_toolbar.h"
#include "ui/window_host.h"

#if __has_include("settings/profile_store.h")
#define VANTREL_HAVE_PROFILES 1
#include "settings/profile_store.h"
#else
// The profile store is not part of this build: the row offers "Custom" alone.
class IZoProfileManager {
public:
    virtual ~IZoProfileManager() = default;
};
#endif


TWindowProfiles::TWindowProfiles(TMainForm* window) : FWindow(window) {
    TProfileToolbar* bar = window->ProfileBar;
    QObject::connect(bar, &TProfileToolbar::ProfileListChange, window, [this](int index) { ProfileListChange(index); });
    QObject::connect(bar, &TProfileToolbar::SaveProfileClick, window, [this] { SaveProfileClick(); });
    QObject::connect(bar, &TProfileToolbar::DeleteProfileClick, window, [this] { DeleteProfileClick(); });
}

TWindowProfiles::~TWindowProfiles() = default;

bool TWindowProfiles::HaveLibrary(const char* libraryName) {
    if (FManager)
        return true;
    ShowProductMessage(FWindow, TMsgKind::Error, Texts::tr("Can't load %1").arg(QString::fromLatin1(libraryName)), mbOK,
                       FWindow->SkinName());
    return false;
}

void TWindowProfiles::ProfileChange() {
    if (FWindow->FIsProfileFill)
        return;
    if (FWindow->ProfileBar->SelectedIndex() != 0)
        FWindow->ProfileBar->SelectIndex(0);
}

void TWindowProfiles::ProfileListChange(int index) {
    FWindow->FProfileIdx = index;
    if (index <= 0) {
        // Pressing the current format's button again keeps the page and the menu in step.
        const bool was = FWindow->FIsProfileFill;
        FWindow->FIsProfileFill = true;
        FWindow->FormatPage->SetFormat(FWindow->FormatPage->Format());
        FWindow->FIsProfileFill = was;
        return;
    }
    if (!FWindow->FIsProfileFill) {
        FWindow->FIsProfileFill = true;
        ApplyProfile();
        FWindow->FIsProfileFill = false;
        FWindow->RefreshSummaries();
    }
}

#ifdef VANTREL_HAVE_PROFILES
#error "profile integration goes here"
#else
void TWindowProfiles::FillProfileList() {
    const bool was = FWindow->FIsProfileFill;
    FWindow->FIsProfileFill = true;
    FWindow->ProfileBar->SetProfileNames({});
    FWindow->FProfileIdx = 0;
    FWindow->ProfileBar->SelectIndex(0);
    FWindow->FIsProfileFill = was;
}
void TWindowProfiles::ApplyProfile() {}
void TWindowProfiles::SaveProfileClick() { HaveLibrary("profileManager.dll"); }
void TWindowProfiles::DeleteProfileClick() { HaveLibrary("ProfileManager.dll"); }
void TWindowProfiles::Finalize() {}
#endif
