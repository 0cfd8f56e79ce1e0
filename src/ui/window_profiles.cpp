/*
 * Ties the profile toolbar to the window's settings and owns the profile store, which
 * FillProfileList creates on first use. Row 0 of the profile list is "Custom" and rows from 1 on
 * are profiles, whose names are read from the combo's item data. The window's FIsProfileFill flag
 * is held while the list is filled or a profile is applied, so ProfileChange does not send the row
 * back to "Custom" and ProfileListChange does not apply again. Saving writes the current settings
 * through the store and settles a taken name with the user, then refills the list and selects the
 * new name. Deleting removes the profile and refills the list.
 */
#include "ui/window_profiles.h"

#include "engine/texts.h"
#include "ui/main_form.h"
#include "ui/pages/format_page.h"
#include "ui/pages/watermark_page.h"
#include "ui/profile_toolbar.h"
#include "ui/window_host.h"

#include "engine/utility.h"
#include "naming/output_names.h"
#include "settings/profile_settings.h"
#include "settings/profile_store.h"
#include "ui/dialogs/same_profile_name_dlg.h"
#include "ui/dialogs/save_profile_dlg.h"
#include "ui/settings/settings_model.h"

#include <QComboBox>
#include <algorithm>

TWindowProfiles::TWindowProfiles(TMainForm* window) : FWindow(window) {
    TProfileToolbar* bar = window->ProfileBar;
    // The window is the context object, so these connections end when the window is destroyed.
    QObject::connect(bar, &TProfileToolbar::ProfileListChange, window,
                     [this](int index) { ProfileListChange(index); });
    QObject::connect(bar, &TProfileToolbar::SaveProfileClick, window, [this] { SaveProfileClick(); });
    QObject::connect(bar, &TProfileToolbar::DeleteProfileClick, window, [this] { DeleteProfileClick(); });
}

TWindowProfiles::~TWindowProfiles() = default;

// FManager is null until FillProfileList has opened the folder, or when opening it failed.
bool TWindowProfiles::HaveStore() {
    if (FManager)
        return true;
    ShowProductMessage(
        FWindow, TMsgKind::Error,
        Texts::tr("The profile folder %1 cannot be used.").arg(ProfileFolder(FWindow->AppName())), mbOK,
        FWindow->SkinName());
    return false;
}

void TWindowProfiles::ProfileChange() {
    if (FWindow->FIsProfileFill)
        return;
    // Only a change to a row other than 0 is acted on; selecting "Custom" when it is already
    // selected is skipped.
    if (FWindow->ProfileBar->SelectedIndex() != 0)
        FWindow->ProfileBar->SelectIndex(0);
}

void TWindowProfiles::ProfileListChange(int index) {
    // Recorded even for "Custom" (0) or no selection (-1), so a later save or delete sees the
    // current row.
    FWindow->FProfileIdx = index;
    if (index <= 0)
        return;
    // The flag keeps any ProfileChange set off while applying from resetting the row. The
    // summaries are refreshed only after the flag is cleared.
    if (!FWindow->FIsProfileFill) {
        FWindow->FIsProfileFill = true;
        ApplyProfile();
        FWindow->FIsProfileFill = false;
        FWindow->RefreshSummaries();
    }
}

void TWindowProfiles::FillProfileList() {
    if (!FManager) {
        // The store is kept only when Init succeeds; otherwise FManager stays null and the next
        // call tries again.
        auto store = std::make_unique<TZoProfileStore>(FWindow->Host());
        if (store->Init(ProfileFolder(FWindow->AppName()))) {
            store->LoadProfiles();
            FManager = std::move(store);
        }
    }
    // The previous value is put back at the end rather than cleared, so a caller that already
    // holds the flag keeps it.
    const bool was = FWindow->FIsProfileFill;
    FWindow->FIsProfileFill = true;
    QStringList names;
    // Profiles whose files cannot be read were named when they were loaded; they are not
    // offered.
    if (FManager)
        for (const TProfile* profile : FManager->GetProfiles().Items)
            if (profile->Readable())
                names << profile->Name;
    // The sort ignores case, e.g. "apple", "Banana", "cherry".
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    FWindow->ProfileBar->SetProfileNames(names);
    // The combo holds "Custom" plus the names, so 0..names.size() is valid: with 3 names an index
    // of 4 falls back to 0.
    if (FWindow->FProfileIdx < 0 || FWindow->FProfileIdx >= names.size() + 1)
        FWindow->FProfileIdx = 0;
    FWindow->ProfileBar->SelectIndex(FWindow->FProfileIdx);
    FWindow->FIsProfileFill = was;
}

void TWindowProfiles::ApplyProfile() {
    if (!FManager)
        return;
    const TProfileList list = FManager->GetProfiles();
    // Looked up by item data, not by the shown text.
    const QString name = FWindow->ProfileBar->cbb_profileList->itemData(FWindow->FProfileIdx).toString();
    for (const TProfile* profile : list.Items) {
        if (profile->Name != name || !profile->Readable())
            continue;
        // The profile is laid over a copy of the current settings, and Replace emits Changed only
        // when the result differs.
        TConversionSettings settings = FWindow->Settings()->Settings();
        ApplyProfileSettings(profile->Settings, settings);
        FWindow->Settings()->Replace(settings);
        return;
    }
}

void TWindowProfiles::SaveProfileClick() {
    if (!HaveStore())
        return;
    const QString skin = FWindow->SkinName();
    // The dialog opens again after each rejected name, until a valid name is given or the dialog
    // is left without OK.
    for (;;) {
        QString name;
        {
            TSaveProfileDlg dialog(FWindow);
            dialog.Initialize(skin);
            if (dialog.exec() != TSaveProfileDlg::mrOk)
                return;
            name = dialog.ProfileName();
        }
        if (name.isEmpty()) {
            ShowProductMessage(FWindow, TMsgKind::Error, Texts::tr("Profile name can't be empty"), mbYes,
                               skin);
            continue;
        }
        if (name.size() > kMaxProfileNameLength) {
            ShowProductMessage(FWindow, TMsgKind::Error,
                               ShortenText(name, kMaxProfileNameLength) + QStringLiteral("\r\n") +
                                   Texts::tr("The profile name is to long.") + QStringLiteral("\r\n") +
                                   Texts::tr("Try a shorter name."),
                               mbYes, skin);
            continue;
        }
        SaveUnderName(name);
        return;
    }
}

TProfilePtr TWindowProfiles::ProfileOfWindow(const QString& name) const {
    auto profile = std::make_unique<TProfile>();
    profile->Name = name;
    profile->Settings = ProfileSettings(FWindow->Settings()->Settings());
    return profile;
}

void TWindowProfiles::SaveUnderName(QString name) {
    // The text watermark as a profile keeps it: never without a line.
    FWindow->Settings()->Update([](TConversionSettings& s) { TWatermarkPage::BuildText(s.Watermark); });
    const QString skin = FWindow->SkinName();
    const QString folder = IncludePathSlash(ProfileFolder(FWindow->AppName()));
    const QString ext = QStringLiteral(".xml");
    TProfilePtr profile = ProfileOfWindow(name);
    // The first attempt does not overwrite; spExists means the name is taken and the user decides.
    int result = FManager->SaveProfile(name, profile, false);
    if (result == spExists) {
        TSameProfileNameDlg dialog(FWindow);
        dialog.Initialize(skin, name);
        const int answer = dialog.exec();
        // Overwriting needs the stored file to be writable. Otherwise the user may accept a free
        // name from MakeUniqueName in the same folder, or stop.
        if (answer == TSameProfileNameDlg::mrOverwrite && !IsFileWritable(folder + name + ext)) {
            // The stored file cannot be replaced (another process holds it, or it is not
            // a file): offer a free name instead, or give up without saving.
            if (ShowProductMessage(FWindow, TMsgKind::Warning, Texts::CannotOverwrite(folder + name + ext),
                                   mbYes | mbNo, skin) != mbYes)
                return;
            name = MakeUniqueName(folder, ext, name, 1, {});
        } else if (answer == TSameProfileNameDlg::mrRename) {
            name = MakeUniqueName(folder, ext, name, 1, {});
        } else if (answer != TSameProfileNameDlg::mrOverwrite) {
            return;
        }
        // The profile is rebuilt under the settled name and saved again, now allowing an
        // overwrite.
        profile = ProfileOfWindow(name);
        result = FManager->SaveProfile(name, profile, true);
    }
    if (result != spSaved) {
        // The store knows why (a name that cannot be a file name, a full disk): say so.
        QString text = Texts::tr("Failed to save profile");
        // FManager is held as the interface; only the concrete store offers LastError.
        if (const auto* store = dynamic_cast<const TZoProfileStore*>(FManager.get());
            store && !store->LastError().isEmpty())
            text += QStringLiteral("\r\n") + store->LastError();
        ShowProductMessage(FWindow, TMsgKind::Error, text, mbOK, skin);
        return;
    }
    // Refilled first, then the saved name is selected under the flag, so the selection neither
    // re-applies the profile nor resets the row to "Custom".
    FillProfileList();
    FWindow->FIsProfileFill = true;
    FWindow->ProfileBar->SelectIndex(FWindow->ProfileBar->IndexOfName(name));
    FWindow->FIsProfileFill = false;
}

void TWindowProfiles::DeleteProfileClick() {
    if (!HaveStore())
        return;
    const int index = FWindow->FProfileIdx;
    // Row 0 ("Custom"), no selection and rows beyond the store's profile count are ignored.
    if (index <= 0 || index > FManager->GetProfiles().Count)
        return;
    const QString name = FWindow->ProfileBar->cbb_profileList->itemData(index).toString();
    if (ShowProductMessage(FWindow, TMsgKind::Confirmation, Texts::tr("Are you sure to remove the profile?"),
                           mbYes | mbNo, FWindow->SkinName()) != mbYes)
        return;
    if (FManager->DeleteProfile(name)) {
        // Only a successful delete moves the row back to "Custom" and refills the list.
        FWindow->FProfileIdx = 0;
        FillProfileList();
    }
}

void TWindowProfiles::Finalize() {
    if (FManager)
        FManager->Finalize();
}
