// One fuzz input read the way the batch reads a source: through the codec registry,
// the header first, then the first and the last page. The bytes become a file in a
// private folder on a memory file system; a few formats are recognised by their name
// as well as by their content, so the input is offered under every name whose probe
// picks a different reader.
//
// Shared by the libFuzzer target (fuzz/read_fuzzer.cpp) and the test that replays
// every input that ever crashed, hung or blew up memory (tests/fuzz).
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// The largest picture a fuzzed header may have decoded: small enough that the
// sanitizers' memory limits catch a reader that allocates past the pixel limit.
constexpr qint64 kFuzzPixelLimit = qint64(1) << 22;

struct TFuzzOutcome {
    int Reads = 0;    // reads made (headers included)
    int Pictures = 0; // pixel reads that delivered a picture
    // Reads that went wrong without saying why, or said they succeeded without a
    // picture: "name: what" for each.
    QStringList Unexplained;
};

// Reads `data` through every reader whose probe takes it. `folder` must exist and
// belong to the caller; the input's files are removed again.
TFuzzOutcome ReadFuzzInput(const uint8_t* data, size_t size, const QString& folder);
