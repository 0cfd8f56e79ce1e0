/*
 * Feeds libjpeg from a stdio stream through a buffer this object owns: the constructor points the
 * manager's callbacks at static functions, Attach installs the manager on a decompressor, and each
 * callback finds this object again through the link's owner. Fill refills the buffer, and Skip
 * discards bytes across refills.
 */
#include "codecs/jpeg_file_source.h"

#include <jerror.h>

TJpegFileSource::TJpegFileSource(FILE* file, size_t bufferSize)
    : FFile(file), FSize(bufferSize < 2 ? 2 : bufferSize), FBuffer(new JOCTET[FSize]) {
    FLink.Owner = this;
    FLink.Manager.init_source = Init;
    FLink.Manager.fill_input_buffer = Fill;
    FLink.Manager.skip_input_data = Skip;
    FLink.Manager.resync_to_restart = jpeg_resync_to_restart;
    FLink.Manager.term_source = Term;
}

void TJpegFileSource::Attach(j_decompress_ptr cinfo) {
    // An empty buffer makes libjpeg call Fill on its first read.
    FLink.Manager.next_input_byte = nullptr;
    FLink.Manager.bytes_in_buffer = 0;
    cinfo->src = &FLink.Manager;
}

void TJpegFileSource::Init(j_decompress_ptr cinfo) {
    Of(cinfo).FStartOfFile = true;
}

boolean TJpegFileSource::Fill(j_decompress_ptr cinfo) {
    TJpegFileSource& self = Of(cinfo);
    size_t count = std::fread(self.FBuffer.get(), 1, self.FSize, self.FFile);
    if (count == 0) {
        if (self.FStartOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A file cut short: what was read is decoded, the rest of the picture is grey.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        self.FBuffer[0] = 0xFF;
        self.FBuffer[1] = JPEG_EOI;
        count = 2;
    }
    self.FLink.Manager.next_input_byte = self.FBuffer.get();
    self.FLink.Manager.bytes_in_buffer = count;
    self.FStartOfFile = false;
    return TRUE;
}

void TJpegFileSource::Skip(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* source = cinfo->src;
    if (count <= 0)
        return;
    // At the end of the file each Fill yields the 2-byte marker, so count still shrinks and the
    // loop ends.
    while (size_t(count) > source->bytes_in_buffer) {
        count -= long(source->bytes_in_buffer);
        (void)Fill(cinfo); // never suspends: at the end it supplies an end marker
    }
    source->next_input_byte += size_t(count);
    source->bytes_in_buffer -= size_t(count);
}

void TJpegFileSource::Term(j_decompress_ptr) {}
