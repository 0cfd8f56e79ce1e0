// What becomes of one source's output, decided before a run starts: the path it is
// written to and how, or why nothing is written.
#pragma once

#include <QString>
#include <cstdint>

enum class TOutputAction : uint8_t {
    Write,     // a new file; a name another program takes meanwhile moves on to the next free one
    Overwrite, // the person chose to replace the file of that name
    Skip,      // the person chose to keep the existing output: the source is not converted
    Nameless,  // the name came out empty (".hidden" by its original name): not converted
};

struct TOutputChoice {
    QString Path; // empty unless the output is written
    TOutputAction Action = TOutputAction::Write;

    bool operator==(const TOutputChoice&) const = default;

    // Whether a file is written for the source.
    bool Writes() const { return Action == TOutputAction::Write || Action == TOutputAction::Overwrite; }

    static TOutputChoice Skipped() { return {{}, TOutputAction::Skip}; }
};
