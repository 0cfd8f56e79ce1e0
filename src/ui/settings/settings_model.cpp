#include "ui/settings/settings_model.h"

TSettingsModel::TSettingsModel(QObject* parent) : QObject(parent) {}

bool TSettingsModel::Apply(const std::function<void(TConversionSettings&)>& change) {
    TConversionSettings changed = FSettings;
    change(changed);
    if (changed == FSettings)
        return false;
    FSettings = std::move(changed);
    Q_EMIT Changed();
    return true;
}

void TSettingsModel::Edit(const std::function<void(TConversionSettings&)>& change) {
    Apply(change);
    // Every handler of a settings control runs the profile-change notification, also
    // when the control was set to what it showed (a format button pressed again).
    Q_EMIT Edited();
}

void TSettingsModel::Update(const std::function<void(TConversionSettings&)>& change) {
    Apply(change);
}

void TSettingsModel::Replace(const TConversionSettings& settings) {
    Apply([&](TConversionSettings& value) { value = settings; });
}
