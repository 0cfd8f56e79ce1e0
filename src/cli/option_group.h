// A group of vantrel-cli convert options that belong to one subsystem (format, resize,
// watermark, ...). Each group lists its options (for the parser, --help, the manual
// page and the shell completions) and, after parsing, writes what they ask into the
// setup.
#pragma once

#include "cli/cli_option.h"
#include "cli/convert_setup.h"

#include <QCommandLineParser>
#include <memory>
#include <vector>

class TCliOptionGroup {
public:
    virtual ~TCliOptionGroup() = default;
    // A heading for the manual page.
    virtual QString Title() const = 0;
    // The group's options, in --help order.
    virtual TCliOptions Options() const = 0;
    // False with a one-line message when an option's value does not fit.
    virtual bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) = 0;
    // Before parsing: may rewrite options whose value spans several words.
    virtual void PrepareArguments(QStringList& arguments) {}
};

// Every group of the convert verb, in --help order. The profile group runs first, so
// the options given beside --profile override it, then the format group: later groups
// may look at the chosen format. A group leaves the setup alone for options not given.
using TCliOptionGroups = std::vector<std::unique_ptr<TCliOptionGroup>>;
TCliOptionGroups CreateConvertOptionGroups();

// Every verb that takes the convert options ('convert', 'preview', 'profile save') goes
// through these, so the options are spelt and applied alike everywhere.
void AddConvertOptions(QCommandLineParser& parser, const TCliOptionGroups& groups);
// Parses after the groups' own rewriting ("--crop ratio 4:3" is three words); false:
// the parser's errorText() says why.
bool ParseConvertOptions(QCommandLineParser& parser, const TCliOptionGroups& groups, QStringList arguments);
// Each group writes what its options ask into the setup; false with the first message.
bool ApplyConvertOptions(const QCommandLineParser& parser, const TCliOptionGroups& groups,
                         TConvertSetup& setup, QString* error);

std::unique_ptr<TCliOptionGroup> CreateProfileOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateFormatOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateMetadataOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateNamingOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateDocumentOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateWatermarkOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateCropOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateEditOptionGroup();
