// What the preview shows for one picture under a settings value, built without a
// widget: the processed picture (resize emulated on the reduced copy, correction,
// border, the Center canvas, rotation), how it sits in a view of a given size (zoom,
// the rectangle of the picture and of its content without blank margins), the output
// size and the information line under the picture. The window's preview pane shows
// it; `vantrel-cli preview` writes it. The watermark layers and the crop frame are
// drawn over the picture by TPreviewLayers, never into it.
#pragma once

#include "batch/conversion_settings.h"
#include "engine/image_params.h"
#include "library/preview_manager.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

struct TPreviewSource {
    QString File;             // the list entry's file
    int Position = 0;         // its place in the list (the counter of the names)
    QImage Reduced;           // the cached reduced copy, upright, at most kPreviewSide a side
    QSize SourceSize;         // the size the file's header gave
    TImageParams Params;      // its read parameters (the name wildcards)
    TImageParams FirstParams; // those of the list's first entry
};

struct TPreviewPicture {
    QImage Picture;       // processed and rotated, without layers
    bool Fitted = false;  // shown fitted into the view: the output is larger than the view
    double Zoom = 100;    // percent: the displayed size is the picture size x Zoom / 100
    QPointF BlankScale;   // share of the width (x) and height (y) that is Center margin, before rotation
    float Rotation = 0;   // the file's total rotation in degrees
    double CopyScale = 1; // the picture's pixels per output pixel (below 1 when the output is larger)
    QSize OutputSize;     // after resize and border, before rotation and crop
    QSize FinalSize;      // the output file's size: rotated and cropped
    QString OutputName;   // the output file's name, empty when the rename pattern gives none
    QString InfoLine;     // "Output file name: ... | Output image size: ...x... pixel"
    QSize View;           // the view the geometry below is for
    QRectF PictureRect;   // the displayed picture, centred in the view
    QRectF ContentRect;   // the picture less its blank margins: where watermarks live

    bool IsNull() const { return Picture.isNull(); }
};

// A file's reduced copy for the preview: read (at a reduced scale where the reader can),
// upright, brought into kPreviewSide x kPreviewSide with an area-weighted reduction.
// `source` gets the copy, the recorded size and the read parameters; false with the
// reader's reason when the file cannot be read.
bool ReadPreviewSource(const QString& file, TPreviewSource& source, QString* error = nullptr);
// The same from a reduced copy the preview cache holds.
void SetPreviewSource(const QString& file, const TPreviewCopy& copy, TPreviewSource& source);

// Whether an output of Iw x Ih must be shown fitted into a view of ViewW x ViewH.
bool IsNeededToFit(int Iw, int Ih, int ViewW, int ViewH);

// The output size before rotation and crop: the source resized, the border added.
QSize PreviewOutputSize(const QSize& source, const TConversionSettings& settings);

// The information line: the output name (cut to 50 characters) and the output size
// after rotation and crop.
QString OutputInfoLine(const QString& outputName, const QSize& finalSize);

// The part of the information line that gives the output file's expected size in
// bytes, written in the person's locale, and the part that stands for it while the
// estimate is being worked out. Their words are held together (no-break spaces), so
// a line too long for its place breaks before the part rather than inside it.
QString EstimatedSizeText(qint64 bytes);
QString EstimatingSizeText();

// The file name (with its extension, without folder) a run gives the output of the
// list's entry at `position` under `settings`, the counter at that place and before any
// collision; `error` says why a wildcard could not be read. `params` are the entry's
// read parameters, `firstParams` those of the list's first entry.
QString PlannedOutputName(const TConversionSettings& settings, int position, const QString& file,
                          const TImageParams& params, const TImageParams& firstParams,
                          QString* error = nullptr);

// The output name, the output file's size and the information line of a preview
// already built, for settings that change no pixel of the picture (rename, format,
// crop).
void DescribePreview(TPreviewPicture& preview, const TPreviewSource& source,
                     const TConversionSettings& settings);

// The correction as the preview applies it to a picture with `outputPerPicture` output
// pixels to each of its pixels: the sharpening scaled down to what it does at that size.
TCorrectionInfo PreviewCorrection(const TCorrectionInfo& conversion, long double outputPerPicture);

// Builds the preview of `source` for a view of `view` pixels. A null picture when the
// source has no reduced copy.
TPreviewPicture BuildPreview(const TPreviewSource& source, const TConversionSettings& settings,
                             const QSize& view);
