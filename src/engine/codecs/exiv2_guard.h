// Every call into Exiv2 goes through here: the library is set up once (its XMP toolkit
// is not safe to start from two threads), its log is silenced, calls are serialised,
// and any exception it throws on damaged metadata is swallowed, so bad metadata costs
// the metadata and never the picture.
#pragma once

#include <functional>

// Runs `work` under the guard; false when Exiv2 threw.
bool WithExiv2(const std::function<void()>& work);
