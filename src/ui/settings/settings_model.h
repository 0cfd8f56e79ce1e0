// The window's current conversion settings: one value that every page shows and edits
// and that the convert command, profiles and the summaries read. A change a person
// makes on a page is an edit (the profile selector returns to "Custom"); a change the
// program makes (a profile applied, the destination typed below the pages) is not.
#pragma once

#include "batch/conversion_settings.h"

#include <QObject>
#include <functional>

class TSettingsModel : public QObject {
    Q_OBJECT
public:
    explicit TSettingsModel(QObject* parent = nullptr);

    const TConversionSettings& Settings() const { return FSettings; }

    // A person used a control of a page: Changed when the value changed, then Edited
    // (also for a control set to what it showed, such as a format button pressed again).
    void Edit(const std::function<void(TConversionSettings&)>& change);
    // The program changes the value (a profile, the destination, the rotations): only
    // Changed.
    void Update(const std::function<void(TConversionSettings&)>& change);
    void Replace(const TConversionSettings& settings);

Q_SIGNALS:
    // The value changed, by whatever means: widgets show it again.
    void Changed();
    // A person changed a setting: the profile-change notification.
    void Edited();

private:
    bool Apply(const std::function<void(TConversionSettings&)>& change);

    TConversionSettings FSettings;
};
