/*
 * Shows a two-column list of file names in one of two roles. Before a run it lists the files that
 * could not be added, each marked as existing or invalid, and after a run it lists the pictures
 * that were not converted together with their reasons. FillFileList builds the type texts and
 * hands them to FillRows, while FillNotConverted relabels the window first. Each fill goes through
 * AddRows, which clears the list, so every fill replaces the previous rows.
 */
#include "ui/dialogs/image_exist_dlg.h"

#include "engine/texts.h"
#include "ui/skin.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TimageExistDlg::TimageExistDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("imageExistDlg"));
    setWindowTitle(Texts::tr("Can't Add These Images"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    lbl_fileList = new QLabel(Texts::tr("Can't add these images to image list."), this);
    lbl_fileList->setObjectName(QStringLiteral("lbl_fileList"));
    lv1 = new QTreeWidget(this);
    lv1->setObjectName(QStringLiteral("lv1"));
    lv1->setRootIsDecorated(false);
    // A long path keeps its file name in view.
    lv1->setTextElideMode(Qt::ElideMiddle);
    lv1->setHeaderLabels({Texts::tr("File name"), Texts::tr("Type")});
    // The two columns take 200 + 170 = 370 pixels, which fits inside the 390-pixel minimum width.
    lv1->header()->resizeSection(0, 200);
    lv1->header()->resizeSection(1, 170);
    lv1->setMinimumSize(390, 180);
    btn_Ok = new QPushButton(Texts::tr("OK"), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    layout->addWidget(lbl_fileList);
    layout->addWidget(lv1);
    layout->addWidget(btn_Ok, 0, Qt::AlignRight);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { done(1); });
}

void TimageExistDlg::Initialize(const QString& skinName) {
    ApplySkin(this, skinName);
}

void TimageExistDlg::FillFileList(const QStringList& existFiles, const QStringList& invalidFiles) {
    // The types are built in the same order as existFiles + invalidFiles, so row i pairs each name
    // with its own type. For two existing files and one invalid file, the list holds three rows.
    QStringList types;
    for (qsizetype i = 0; i < existFiles.size(); ++i)
        types << Texts::tr("Existing image");
    for (qsizetype i = 0; i < invalidFiles.size(); ++i)
        types << Texts::tr("Invalid image");
    FillRows(existFiles + invalidFiles, types);
}

void TimageExistDlg::FillRows(const QStringList& files, const QStringList& types) {
    AddRows(files, types);
    // The singular wording is used only for exactly one file. For zero files or several, the
    // plural texts set by the constructor stay.
    if (files.size() == 1) {
        lbl_fileList->setText(Texts::tr("Can't add this image to image list."));
        setWindowTitle(Texts::tr("Can't Add This Image"));
    }
}

void TimageExistDlg::FillNotConverted(const QStringList& files, const QStringList& reasons) {
    setWindowTitle(Texts::tr("Images Not Converted"));
    lbl_fileList->setText(Texts::tr("These images could not be converted:"));
    // The second column now holds reasons instead of types.
    lv1->setHeaderLabels({Texts::tr("File name"), Texts::tr("Reason")});
    AddRows(files, reasons);
}

void TimageExistDlg::AddRows(const QStringList& files, const QStringList& second) {
    lv1->clear();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // value(i) gives an empty string when `second` is shorter than `files`, so the cell is
        // left blank instead of being read out of range.
        auto* item = new QTreeWidgetItem(lv1, {files[i], second.value(i)});
        // The tooltips carry the full texts, because the cells elide long paths in the middle.
        item->setToolTip(0, files[i]);
        item->setToolTip(1, second.value(i));
    }
}
