// The two read-only files shipped in the program's data folder: const.dat, the
// product identity, and filter.xml, the file types offered by the add-images dialog.
#pragma once

#include <QString>
#include <QUrl>
#include <memory>

class IZoHost;

struct TProgramInfo {
    QString AppName;
    QString AppVerName;
    QString VersionInfo;
    QString VersionBuild;
    QString AppCopyright;
    QString AppPublisher;
    QString AppHelpURL;
    QString AppPublisherURL;
    QString AppSupportURL;
    QString AppUpdatesURL;
    QString SupportMail;
    QString FeedbackURL;   // key AppFeedbackURL
    QString DownloadFAQUR; // key AppDownloadFAQUR
    QString FAQUR;         // key AppFAQUR
};

// Reads const.dat. A missing file is reported through `host` (when given) as an error
// naming the path, and gives no record at all.
std::unique_ptr<TProgramInfo> ReadProgramInfo(const QString& path, IZoHost* host);

// Builds the add-images filter ("description|patterns|" pairs) from filter.xml.
// A missing file is reported and leaves `filter` as it was (the built-in one); a file
// that is not well-formed is reported with the XML reader's message and gives an empty
// filter. Returns whether `filter` was replaced.
bool ReadImageFilter(const QString& path, IZoHost* host, QString& filter);

// The dialog's own filter, in force when filter.xml is missing.
QString BuiltInImageFilter();

// The filter in the form a Qt file dialog takes ("Description (*.a *.b);;...").
// A description that already ends with its patterns in brackets gets them re-spelled.
QString ImageFilterToNameFilters(const QString& filter);

// An address from const.dat: a value with a scheme is taken as it is; any other value
// names a file of the shipped data folder (an optional "#fragment" is kept), which is
// how Help reaches the manual that ships with the program. Empty for an empty value.
QUrl ProgramDataUrl(const QString& value);

// Texts of the two "missing file" messages (line feed, then carriage return).
QString MissingProgramDataText(const QString& path);
QString MissingImageFilterText(const QString& path);
