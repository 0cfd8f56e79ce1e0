/*
 * Reads a skin's style sheet either from a ".skn" file, decompressed, or from the sheet file that
 * a ".ini" names beside itself. ApplyApplicationSkin sets that sheet on the whole QApplication and
 * keeps the skin's absolute path in a function-local static. ApplySkin sets it on one widget,
 * unless that same path is already the application's skin, so a dialog does not get the sheet a
 * second time. Both first register the skin's folder under the "skin" search prefix, so the
 * sheet's "skin:" pictures resolve.
 */
#include "ui/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

QString LoadSkinStyleSheet(const QString& skinFile) {
    const QFileInfo info(skinFile);
    if (!info.isFile())
        return {};
    const QString ext = info.suffix().toLower();
    if (ext == QLatin1String("skn")) {
        QFile file(skinFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // qUncompress expects data made by qCompress and gives an empty array when it cannot
        // decompress, which leaves the sheet empty.
        return QString::fromUtf8(qUncompress(file.readAll()));
    }
    if (ext == QLatin1String("ini")) {
        QSettings ini(skinFile, QSettings::IniFormat);
        const QString sheet = ini.value(QStringLiteral("Skin/StyleSheet")).toString();
        // Only a file beside the description: a skin never reaches elsewhere.
        if (sheet.isEmpty() || sheet.contains(u'/') || sheet.contains(u'\\'))
            return {};
        // A bare file name, resolved against the folder of the ".ini" file.
        QFile file(info.dir().filePath(sheet));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }
    return {};
}

namespace {
// The skin the application carries, as its file's absolute path.
QString& ApplicationSkin() {
    static QString skin;
    return skin;
}

// A style sheet names its pictures "skin:<file>": files beside the skin.
void AddSkinSearchPath(const QString& skinFile) {
    const QString folder = QFileInfo(skinFile).absolutePath();
    // Checked first, so applying the same skin again does not add its folder twice.
    if (!QDir::searchPaths(QStringLiteral("skin")).contains(folder))
        QDir::addSearchPath(QStringLiteral("skin"), folder);
}
} // namespace

void ApplyApplicationSkin(const QString& skinFile) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || !QFileInfo::exists(skinFile))
        return;
    const QString path = QFileInfo(skinFile).absoluteFilePath();
    // Comparing absolute paths makes a relative and an absolute name of one file count as the same
    // skin.
    if (ApplicationSkin() == path)
        return;
    AddSkinSearchPath(skinFile);
    // A file that exists but loads no sheet sets an empty sheet, which clears the application's
    // sheet, and its path is still recorded.
    app->setStyleSheet(LoadSkinStyleSheet(skinFile));
    ApplicationSkin() = path;
}

void ApplySkin(QWidget* window, const QString& skinFile) {
    if (!window || !QFileInfo::exists(skinFile))
        return;
    if (ApplicationSkin() == QFileInfo(skinFile).absoluteFilePath())
        return;
    AddSkinSearchPath(skinFile);
    window->setStyleSheet(LoadSkinStyleSheet(skinFile));
}
