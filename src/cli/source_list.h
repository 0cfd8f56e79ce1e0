// The sources named on the command line: files as given, folders expanded to the
// images they hold (sub-folders too with --recursive), in name order.
#pragma once

#include <QStringList>

struct TSourceList {
    QStringList Files;   // existing files and images found in folders, in order
    QStringList Missing; // named files that do not exist
};

TSourceList CollectSources(const QStringList& arguments, bool recursive);
