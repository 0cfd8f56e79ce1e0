/*
 * Wraps every Exiv2 call in one function-local mutex after a one-time setup. Any exception is
 * turned into a false result. ReadExifBlock runs under that guard to pull the EXIF of any file
 * Exiv2 opens and re-encode it as a bare TIFF structure.
 */
#include "codecs/exiv2_guard.h"

#include <QFile>
#include <exiv2/exiv2.hpp>
#include <mutex>

bool WithExiv2(const std::function<void()>& work) {
    static std::mutex mutex;
    static std::once_flag setup;
    // call_once makes the setup happen exactly once, even when the first calls come from several
    // threads at the same moment.
    std::call_once(setup, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
    std::lock_guard<std::mutex> lock(mutex);
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}

QByteArray ReadExifBlock(const QString& path) {
    QByteArray block;
    WithExiv2([&] {
        // A FileIo of our own: a path handed to ImageFactory::open as text could be
        // taken for a web address.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(QFile::encodeName(path).toStdString()));
        auto image = Exiv2::ImageFactory::open(std::move(io));
        // A file type Exiv2 does not recognise leaves the block empty.
        if (!image.get())
            return;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        if (exif.empty())
            return;
        Exiv2::Blob blob;
        // The block is always encoded little-endian, whatever byte order the source file used.
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
        if (!blob.empty())
            block = QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    });
    return block;
}
