// The engine's own texts, as a person reads them. All are translatable (context
// "Vantrel"); a few, like the skip marker, are also compared as texts.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace Texts {
// Every translatable text below goes through this one context, so a translation file finds them
// all under "Vantrel".
inline QString tr(const char* text) {
    return QCoreApplication::translate("Vantrel", text);
}

// The title is the one text that is not translated.
inline QString AppTitle() {
    return QStringLiteral("Vantrel");
}
inline QString Converting() {
    return tr("Converting...");
}
inline QString ConvertingFile() {
    return tr("Converting: ");
}
// This and SourceVanished carry the same question in different wording; each wording is its own
// translation key, so editing either one's words leaves it without its existing translations.
inline QString SourceMissingBeforeRun() {
    return tr("Source file does't exist.Skip all?");
}
inline QString SourceVanished() {
    return tr("Source file does not exist. Skip all?");
}
inline QString CannotOpenFile() {
    return tr("Can not open file:");
}
// FileNameEmpty and NameEmptyForSource differ only by the final period, which makes them two
// separate translation keys.
inline QString FileNameEmpty() {
    return tr("File name can't be empty");
}
inline QString OutputTooLarge() {
    // Two sentences are translated separately and joined by a carriage return.
    return tr("Some output image(s) size exceeded 9999 x 9999 pixel, which may casue conversion failure.") +
           u'\r' + tr("Click OK to continue or cancel the conversion.");
}
inline QString FileAlreadyExists() {
    return tr("The file already exists");
}
inline QString FileExistsInList() {
    return tr("File already exists in conversion list");
}
inline QString Analysing() {
    return tr("Analysing...");
}
inline QString Loading() {
    return tr("Loading...");
}
inline QString Downloading() {
    return tr("Downloading...");
}
inline QString ExistingImage() {
    return tr("Existing image");
}
inline QString InvalidImage() {
    return tr("Invalid image");
}
inline QString NameEmptyForSource() {
    return tr("File name can't be empty.");
}
inline QString CannotOverwrite(const QString& path) {
    // The path sits between two translated pieces rather than in a placeholder, so translators see
    // the first sentence cut before it.
    return tr("Can't overwrite file ") + u'"' + path + QStringLiteral("\".\r\n") +
           tr("Click yes to rename this file, or no to skip this file.");
}
inline QString InvalidOutputName() {
    return tr("Please input valid output file name");
}
inline QString ForbiddenNameCharacters() {
    // Only the part up to the question mark is translated; the double quote and <>| are appended
    // as they are.
    return tr("Output file name can not contain any of the following characters: \\/:*?") + u'"' +
           QStringLiteral("<>|");
}
inline QString NoMemoryForPicture() {
    return tr("not enough memory to process the picture");
}
inline QString PresetsLeftOut() {
    return tr("These resize preset files could not be read and were left out:");
}
} // namespace Texts
