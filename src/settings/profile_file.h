// One profile as a human-readable XML file:
//
//   <VantrelProfile formatVersion="1" format="jpg">
//     <Category/>
//     <Description/>
//     <Format record="TProfileJpgInfo">
//       <Field name="Quality">85</Field>
//       ...
//     </Format>
//     <Size record="TResizeInfo">
//       <BySize record="TResizeBySizeInfo">...</BySize>
//     </Size>
//     ...
//   </VantrelProfile>
//
// The elements, in this order: Format, Size (resize on), Watermark (its ImageWatermark
// and TextWatermark when on, each with Align, the text's Text and a Shadow when on),
// Correction, Rename, Border (border on) and Crop (on, with Auto or Manual). An absent
// element is a switched-off edit. Every field of every record is written from its
// option table; a field the file lacks keeps its start value, and elements or fields
// this version does not know are passed over, so files of older and newer versions
// load. formatVersion changes only when a layout can no longer be read that way; a
// file with a higher one is refused.
#pragma once

#include "settings/profile.h"

#include <QByteArray>
#include <QString>

constexpr int kProfileFormatVersion = 1;

// The file's content. The profile's name is not written: the file's name carries it.
// Empty, with a reason, when a text holds a character that XML cannot carry.
QByteArray WriteProfileXml(const TProfile& profile, QString* error = nullptr);

// Null with a reason when the content is not a profile this version can read.
TProfilePtr ReadProfileXml(const QByteArray& content, QString* error);

// A whole file; the profile is named after the file (its name without ".xml").
TProfilePtr ReadProfileFile(const QString& path, QString* error);
