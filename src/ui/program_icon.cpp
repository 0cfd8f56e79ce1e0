/*
 * Uses the icon file from the working folders when it exists and renders at 16x16; otherwise it
 * uses the style's computer icon.
 */
#include "ui/program_icon.h"

#include "engine/working_folders.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

QIcon ProgramIcon() {
    const QString path = GetWorkingFolders(QString()).ProgramIcon;
    if (QFileInfo(path).isFile()) {
        QIcon icon(path);
        if (!icon.pixmap(16, 16).isNull())
            return icon;
    }
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}
