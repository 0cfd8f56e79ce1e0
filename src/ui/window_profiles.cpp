#include "ui/window_profiles.h"

#include "engine/texts.h"
#include "ui/main_form.h"
#include "ui/pages/format_page.h"
#include "ui/profile_toolbar.h"
#include "ui/window_host.h"

#include "settings/profile_records.h"
#include "settings/profile_store.h"
#include "naming/output_names.h"
#include "engine/utility.h"
#include "ui/dialogs/same_profile_name_dlg.h"
#include "ui/dialogs/save_profile_dlg.h"

#include <QComboBox>
#include <algorithm>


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

namespace {
// The pages that exist as a profile request: the format page and the rename settings.
TProfileRequest CollectRequest(TMainForm* window) {
    TProfileRequest request;
    request.Format = window->FormatPage->Format();
    request.HasFormat = true;
    request.FormatInfo = window->FormatPage->FormatInfo(request.Format);
    request.InOneDoc = window->FormatPage->InOneDoc(request.Format);
    // The rename preset and pattern are window fields until the rename page arrives.
    request.Rename.Index = window->RenamePresetIdx();
    request.Rename.Wild = window->RenamePattern();
    return request;
}
} // namespace

void TWindowProfiles::FillProfileList() {
    if (!FManager) {
        auto store = std::make_unique<TZoProfileStore>(FWindow->Host());
        if (store->Init(FWindow->Folders().ProfileFolder)) {
            store->LoadProfiles();
            FManager = std::move(store);
        }
    }
    const bool was = FWindow->FIsProfileFill;
    FWindow->FIsProfileFill = true;
    QStringList names;
    if (FManager)
        for (const TProfile* profile : FManager->GetProfiles().Items)
            names << profile->Name;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    FWindow->ProfileBar->SetProfileNames(names);
    if (FWindow->FProfileIdx < 0 || FWindow->FProfileIdx >= names.size() + 1)
        FWindow->FProfileIdx = 0;
    FWindow->ProfileBar->SelectIndex(FWindow->FProfileIdx);
    FWindow->FIsProfileFill = was;
}

void TWindowProfiles::ApplyProfile() {
    if (!FManager)
        return;
    const TProfileList list = FManager->GetProfiles();
    const QString name = FWindow->ProfileBar->cbb_profileList->itemData(FWindow->FProfileIdx).toString();
    for (const TProfile* profile : list.Items) {
        if (profile->Name != name)
            continue;
        const TProfileRequest request = RequestFromProfile(*profile);
        const TRenameInfo& rename = request.Rename;
        if (rename.Index != FWindow->RenamePresetIdx() || rename.Wild != FWindow->RenamePattern())
            FWindow->SetRename(rename.Index, rename.Wild);
        if (request.HasFormat) {
            FWindow->FormatPage->SetFormatInfo(request.Format, request.FormatInfo, request.InOneDoc);
            FWindow->FormatPage->SetFormat(request.Format);
        }
        return;
    }
}

void TWindowProfiles::SaveProfileClick() {
    if (!HaveLibrary("profileManager.dll"))
        return;
    const QString skin = FWindow->SkinName();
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
            ShowProductMessage(FWindow, TMsgKind::Error, Texts::tr("Profile name can't be empty"), mbYes, skin);
            continue;
        }
        if (name.size() > 128) {
            ShowProductMessage(FWindow, TMsgKind::Error,
                               ShortenText(name, 128) + QStringLiteral("\r\n") + Texts::tr("The profile name is to long.") +
                                   QStringLiteral("\r\n") + Texts::tr("Try a shorter name."),
                               mbYes, skin);
            continue;
        }
        SaveUnderName(name);
        return;
    }
}

void TWindowProfiles::SaveUnderName(QString name) {
    const QString skin = FWindow->SkinName();
    const QString folder = IncludePathSlash(FWindow->Folders().ProfileFolder);
    const QString ext = QStringLiteral(".xml");
    TProfilePtr profile = ProfileFromRequest(CollectRequest(FWindow), name);
    int result = FManager->SaveProfile(name, profile, false);
    if (result == spExists) {
        TSameProfileNameDlg dialog(FWindow);
        dialog.Initialize(skin, name);
        const int answer = dialog.exec();
        if (answer == TSameProfileNameDlg::mrOverwrite && !IsFileWritable(folder + name + ext)) {
            // The stored file cannot be replaced (another process holds it, or it is not
            // a file): offer a free name instead, or give up without saving.
            if (ShowProductMessage(FWindow, TMsgKind::Warning, Texts::CannotOverwrite(folder + name + ext), mbYes | mbNo,
                                   skin) != mbYes)
                return;
            name = MakeUniqueName(folder, ext, name, 1, {});
        } else if (answer == TSameProfileNameDlg::mrRename) {
            name = MakeUniqueName(folder, ext, name, 1, {});
        } else if (answer != TSameProfileNameDlg::mrOverwrite) {
            return;
        }
        profile = ProfileFromRequest(CollectRequest(FWindow), name);
        result = FManager->SaveProfile(name, profile, true);
    }
    if (result != spSaved) {
        // The store knows why (a name that cannot be a file name, a full disk): say so.
        QString text = Texts::tr("Failed to save profile");
        if (const auto* store = dynamic_cast<const TZoProfileStore*>(FManager.get()); store && !store->LastError().isEmpty())
            text += QStringLiteral("\r\n") + store->LastError();
        ShowProductMessage(FWindow, TMsgKind::Error, text, mbOK, skin);
        return;
    }
    FillProfileList();
    FWindow->FIsProfileFill = true;
    FWindow->ProfileBar->SelectIndex(FWindow->ProfileBar->IndexOfName(name));
    FWindow->FIsProfileFill = false;
}

void TWindowProfiles::DeleteProfileClick() {
    if (!HaveLibrary("ProfileManager.dll"))
        return;
    const int index = FWindow->FProfileIdx;
    if (index <= 0 || index > FManager->GetProfiles().Count)
        return;
    const QString name = FWindow->ProfileBar->cbb_profileList->itemData(index).toString();
    if (ShowProductMessage(FWindow, TMsgKind::Confirmation, Texts::tr("Are you sure to remove the profile?"), mbYes | mbNo,
                           FWindow->SkinName()) != mbYes)
        return;
    if (FManager->DeleteProfile(name)) {
        FWindow->FProfileIdx = 0;
        FillProfileList();
    }
}

void TWindowProfiles::Finalize() {
    if (FManager)
        FManager->Finalize();
}
