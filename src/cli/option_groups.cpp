/*
 * Builds the convert verb's option groups and drives them in three passes: each group's options
 * are added to the parser, each group may rewrite the argument list before one parse, and each
 * group then writes its options into the setup. All three passes walk the same list in the same
 * order, so that order decides both the --help order and which group's writing comes last.
 */
#include "cli/option_group.h"

TCliOptionGroups CreateConvertOptionGroups() {
    TCliOptionGroups groups;
    groups.push_back(CreateProfileOptionGroup()); // first: explicit options override the profile
    groups.push_back(CreateFormatOptionGroup());
    groups.push_back(CreateMetadataOptionGroup());
    groups.push_back(CreateEditOptionGroup());
    groups.push_back(CreateNamingOptionGroup());
    groups.push_back(CreateDocumentOptionGroup());
    groups.push_back(CreateWatermarkOptionGroup());
    groups.push_back(CreateCropOptionGroup());
    return groups;
}

void AddConvertOptions(QCommandLineParser& parser, const TCliOptionGroups& groups) {
    for (const auto& group : groups)
        for (const TCliOption& option : group->Options())
            parser.addOption(option.Option);
}

// The list is taken by value, so the groups' rewriting touches only this copy; every group
// rewrites before the single parse.
bool ParseConvertOptions(QCommandLineParser& parser, const TCliOptionGroups& groups, QStringList arguments) {
    for (const auto& group : groups)
        group->PrepareArguments(arguments);
    return parser.parse(arguments);
}

bool ApplyConvertOptions(const QCommandLineParser& parser, const TCliOptionGroups& groups,
                         TConvertSetup& setup, QString* error) {
    // Stops at the first group that refuses; the groups before it have already written into the
    // setup.
    for (const auto& group : groups)
        if (!group->Apply(parser, setup, error))
            return false;
    return true;
}
