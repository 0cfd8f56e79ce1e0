/*
 * Converts the signed track to Sharpen or Blur and back; tracks 1 to 5 give Blur 0 and so read
 * back as 0.
 */
#include "settings/correction_track.h"

#include "engine/rounding.h"

void SetSharpenBlurTrack(TCorrectionInfo& correction, int track) {
    correction.Sharpen = track < 0 ? -track : 0;
    correction.Blur = track < 0 ? 0 : RoundHalfEven(static_cast<long double>(track) / 10);
}

int SharpenBlurTrack(const TCorrectionInfo& correction) {
    return correction.Blur > 0 ? correction.Blur * 10 : -correction.Sharpen;
}
