// --profile NAME|FILE.xml: the settings of a stored profile (or of a profile file),
// which the options given beside it then override.
#include "cli/option_group.h"
#include "cli/profile_setup.h"
#include "cli/terminal_host.h"
#include "settings/profile_settings.h"

namespace {
class TProfileOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Profile"); }
    TCliOptions Options() const override { return {{FProfile, TCliValue::Profile}}; }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        if (!parser.isSet(FProfile))
            return true;
        // Profiles that cannot be read are named on stderr; the others still count.
        FStore.SetHost(&FHost);
        if (!OpenCliProfileStore(FStore, error))
            return false;
        const TProfile* profile = FindProfileArgument(parser.value(FProfile), FStore, FOwned, error);
        if (!profile)
            return false;
        ApplyProfileSettings(profile->Settings, setup.Settings);
        setup.FormatFromProfile = true;
        return true;
    }

private:
    const QCommandLineOption FProfile{
        "profile",
        "Start from a stored profile (see 'vantrel-cli profiles') or a profile file; "
        "the other options override it.",
        "NAME|FILE.xml"};
    TTerminalHost FHost{TCollisionAnswer::Rename, true};
    TZoProfileStore FStore;
    TProfilePtr FOwned;
};
} // namespace

std::unique_ptr<TCliOptionGroup> CreateProfileOptionGroup() {
    return std::make_unique<TProfileOptionGroup>();
}
