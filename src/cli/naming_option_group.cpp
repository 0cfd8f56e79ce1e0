// --rename PATTERN: output names from a pattern of wildcards.
#include "cli/option_group.h"

#include "naming/output_list.h"

namespace {

class TNamingOptionGroup final : public TCliOptionGroup {
public:
    QString Title() const override { return QStringLiteral("Output names"); }
    TCliOptions Options() const override { return {FRename}; }

    bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) override {
        if (!parser.isSet(FRename))
            return true;
        setup.Settings.Rename.Index = rnPattern;
        setup.Settings.Rename.Wild = parser.value(FRename);
        // As "Custom" in the window: a profile saved with a pattern opens with it in view.
        setup.Settings.Rename.IsAdvance = true;
        return true;
    }

private:
    const QCommandLineOption FRename{
        "rename",
        "Name outputs by a pattern of wildcards, e.g. \"{EXIF_Model}_{Counter}\" ({Original_Name}, "
        "{Counter}, "
        "{TIME_Date}, {EXIF_DateOriginal}, {IMAGE_Width}, ...; 'vantrel-cli info' shows the EXIF values).",
        "PATTERN"};
};

} // namespace

std::unique_ptr<TCliOptionGroup> CreateNamingOptionGroup() {
    return std::make_unique<TNamingOptionGroup>();
}
