// The tables of the format records, in TImageFormat order.
#pragma once

#include "engine/data_record.h"
#include "engine/format_records.h"
#include "settings/option_table.h"

#include <array>

const std::array<const TRecordSpec*, kImageFormatCount>& FormatRecordSpecs();

// The record spec of a format (TImageFormat value), and a record with its start values.
const TRecordSpec& FormatRecordSpec(int format);
TFormatInfo DefaultFormatInfo(int format);
// The address of the record held in the variant, for the table's accessors.
void* FormatRecordData(TFormatInfo& info);
const void* FormatRecordData(const TFormatInfo& info);

// PDF paper sizes: item text and points.
struct TPaperSize {
    const char* Text;
    int Width;
    int Height;
};
const std::array<TPaperSize, 13>& PdfPaperSizes();

// Page size in points of a PDF page-size index; false outside the list.
bool GetPdfPageSize(int index, int& width, int& height);
// The page-size index of a size in points; -1 when it is none of the list.
int PdfPageSizeIndex(int width, int height);
