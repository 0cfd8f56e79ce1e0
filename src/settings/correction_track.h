// The correction page's one sharpen/blur track (-100..100) against the two fields of a
// correction record, as the page writes them and a profile sets them back.
#pragma once

#include "engine/correction_info.h"

// v < 0 sharpens with -v; v >= 0 blurs with v / 10 rounded half to even.
void SetSharpenBlurTrack(TCorrectionInfo& correction, int track);
// Blur x 10 when blurring, else -Sharpen (so 55 comes back as 60).
int SharpenBlurTrack(const TCorrectionInfo& correction);
