// A group of vantrel-cli convert options that belong to one subsystem (format, resize,
// watermark, ...). Each group adds its options to the parser and, after parsing,
// writes what they ask into the setup.
#pragma once

#include "cli/convert_setup.h"

#include <QCommandLineParser>
#include <memory>
#include <vector>

class TCliOptionGroup {
public:
    virtual ~TCliOptionGroup() = default;
    virtual void AddOptions(QCommandLineParser& parser) = 0;
    // False with a one-line message when an option's value does not fit.
    virtual bool Apply(const QCommandLineParser& parser, TConvertSetup& setup, QString* error) = 0;
};

// Every group of the convert verb, in --help order. The format group runs first:
// later groups may look at the chosen format.
std::vector<std::unique_ptr<TCliOptionGroup>> CreateConvertOptionGroups();

std::unique_ptr<TCliOptionGroup> CreateFormatOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateNamingOptionGroup();
std::unique_ptr<TCliOptionGroup> CreateDocumentOptionGroup();
