// How mini mode turns a stored profile and a list of files into a conversion request:
// the output names beside the first source, and the sizes an animation needs.
#pragma once

#include "engine/data_record.h"
#include "operations/border_info.h"
#include "operations/crop_info.h"
#include "operations/resize_info.h"
#include "settings/profile_records.h"

#include <QSize>
#include <QStringList>

// The output folder: the first source's folder + "/Vantrel Converted/".
QString MiniDestination(const QString& firstSource);

// destination + base + "." + ext, or base + "_" + n (n = 1, 2, ...) when that file
// exists or is already taken by an earlier source of this run.
QString GetRenamedFile(const QString& destination, const QString& source, const QString& ext,
                       const QStringList& taken);

// `name`, or name + "_" + n for the first n whose file does not exist (the one file
// of a one-document output).
QString GetRenameString(const QString& destination, const QString& name, const QString& ext);

// The canvas of an animation: the largest width and the largest height over all files,
// each taken after resize, border and crop (the crop keeps the same region as the crop
// step, see GetCropSize in operations/crop_image.h). Files that cannot be read do not
// count.
QSize GetGifMaxSize(const TResizeInfo* size, const TBorderInfo* border, const TCropInfo* crop,
                    const QStringList& files);

// The encoder record mini mode gives a profile's PDF: its page and compression, with
// the document fields mini mode fills.
void FillMiniPdfFields(TPdfFormatInfo& pdf);
