// The crop request. Only the switch exists yet; the automatic and manual settings
// arrive with the crop operation.
#pragma once

struct TCropInfo {
    bool ApplyCrop = false;
};
