/*
 * Clears or filters the metadata blocks held in TImageParams as the choice says. Removing all
 * empties EXIF, IPTC, XMP, ICC, the document name and the description. Removing private fields
 * passes EXIF, IPTC and XMP through the private-field filters and keeps ICC. Any other value
 * leaves everything untouched.
 */
#include "metadata/metadata_choice.h"

#include "engine/image_params.h"
#include "metadata/private_fields.h"

void ApplyMetadataChoice(int32_t choice, TImageParams& params) {
    switch (choice) {
    case mcRemoveAll:
        params.Exif.clear();
        params.Iptc.clear();
        params.Xmp.clear();
        params.Icc.clear();
        params.DocumentName.clear();
        params.ImageDescription.clear();
        break;
    case mcRemovePrivate:
        params.Exif = WithoutPrivateExif(params.Exif);
        params.Iptc = WithoutPrivateIptc(params.Iptc);
        params.Xmp = WithoutPrivateXmp(params.Xmp);
        break;
    default:
        break;
    }
}
