// Small path and file helpers shared by every subsystem. A slash is either '\' or '/'.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

QString IncludePathSlash(const QString& text);
QString ExcludePathSlashes(const QString& text);
bool ForceFolder(const QString& path);

// 0 empty path, 1 writable, 2 the system refused the probe file, 3 no such folder.
int CheckFolderWritable(const QString& path);

bool CreateEmptyFile(const QString& filePath);
bool IsFileWritable(const QString& filePath);
bool StringInList(const QString& text, const QStringList& list);
QString LastPathSegment(const QString& text);
QString PairName(const QString& text);
QString PairValue(const QString& text);

QString GetProgramFolder();

// The user's folders the program works with (the XDG locations, with a trailing slash).
enum TSpecialFolder { sfAppData, sfPictures, sfTemplates };
QString GetSpecialFolder(TSpecialFolder folder);

QDateTime GetFileModifiedTime(const QString& path);
QDateTime GetFileCreatedTime(const QString& path);
int64_t GetFileSize(const QString& path);

// Shortens a display text to at most maxLength bytes (UTF-8), ending it with "...".
QString ShortenText(const QString& text, int maxLength);

// A label text of at most `length` characters: a longer text becomes its first
// length - 6 characters followed by "...".
QString CutText(const QString& text, int length);

// Date and time formats used by the date wildcards. Linux has no system-wide write of
// the user's locale, so Set keeps a process-level override that Get returns from then on.
struct TLocaleDateFormats {
    QString ShortDate;
    QString LongDate;
    QString Time;
};
TLocaleDateFormats GetLocaleDateFormats();
void SetLocaleDateFormats(const TLocaleDateFormats& formats);
void ResetLocaleDateFormats();

bool IsPathSlash(QChar c);
