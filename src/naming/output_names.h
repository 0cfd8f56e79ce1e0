// Output paths of a request: base names, numbered unique names, the page suffix of
// multi-page sources, and the answers to name collisions.
#pragma once

#include "engine/host.h"
#include "naming/output_choice.h"

#include <QString>
#include <QStringList>
#include <optional>

// The file name's part before its last dot; the whole file name when it has no dot.
// Only the last path segment is looked at, so a dot in a folder name (~/my.photos/scan)
// never cuts the name. Empty for a name that starts with its only dot (.hidden).
QString ExtractBaseName(const QString& path);

// name + "_" + n with at least three digits, the first n from `start` on for which no
// file folder/name_nnn.ext exists and folder+name_nnn.ext is not in `taken`.
QString MakeUniqueName(const QString& folder, const QString& ext, const QString& name, int start,
                       const QStringList& taken);

// folder/base(k).ext for page k of a multi-page source written to `output`.
QString PageOutputPath(const QString& output, int page);

// The next free path for an output whose name another program took while the run went
// on: by the suffix rule the name was made with (name_001 for the rename settings,
// name_1 beside the source in mini mode), passing over the paths in `reserved` (the
// run's other outputs).
QString NextFreeOutputPath(const QString& taken, const QStringList& reserved, bool besideSource);

enum class TCollisionKind { InBatch, OnDisk };

// The output for a collision answered with `answer`: the path to overwrite, a new
// path, or Skip; nothing for Cancel. Rename replaces `name` with the unique name it
// chose. An overwrite on disk that the file does not allow is asked about again: Yes
// takes a new name, No skips the source.
std::optional<TOutputChoice> ResolveNameCollision(TCollisionKind kind, TCollisionAnswer answer, QString& name,
                                                  const QStringList& taken, const QString& ext,
                                                  const QString& folder, IZoHost* host);

// Mini mode's names, beside the first source: folder + base + "." + ext, or base + "_" + n
// (n = 1, 2, ...) when that file exists or is already taken by an earlier source of
// the run.
QString GetRenamedFile(const QString& folder, const QString& source, const QString& ext,
                       const QStringList& taken);

// `name`, or name + "_" + n for the first n whose file does not exist (the one file of
// a one-document output in mini mode).
QString GetRenameString(const QString& folder, const QString& name, const QString& ext);
