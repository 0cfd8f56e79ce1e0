#include "codecs/readable_mime_types.h"
#include "codecs/codec_registry.h"

#include <QMimeDatabase>
#include <QSet>
#include <algorithm>

QStringList ReadableMimeTypes() {
    const QMimeDatabase database;
    QSet<QString> types;
    for (const auto& codec : TCodecRegistry::Instance().Codecs()) {
        if (!codec->CanRead())
            continue;
        for (const QString& ext : codec->Extensions()) {
            // An extension that other programs use too (.vst, .jpx) names types of theirs
            // beside the picture's: then only the image types are ours.
            const QList<QMimeType> named = database.mimeTypesForFileName(QStringLiteral("a.") + ext);
            const bool anyImage = std::any_of(named.begin(), named.end(), [](const QMimeType& type) {
                return type.name().startsWith(QLatin1String("image/"));
            });
            for (const QMimeType& type : named)
                if (!anyImage || type.name().startsWith(QLatin1String("image/")))
                    types.insert(type.name());
        }
    }
    QStringList sorted(types.begin(), types.end());
    sorted.sort();
    return sorted;
}
