// Which source a free job thread takes next.
#pragma once

#include <QtGlobal>

#include <functional>

// The candidates are the sources from `current` up to `end` (not included) for which
// `waiting` holds (not started, not skipped); `bytes` gives a candidate's picture memory.
// The current source goes first while it waits: the run takes results in list order and
// needs it next. Of the others the largest goes first (the earliest of equal ones), so
// that the longest pictures near the end of a list do not start last and leave the other
// jobs idle while they finish. -1 when no source waits.
int NextSourceToStart(int current, int end, const std::function<bool(int)>& waiting,
                      const std::function<qint64(int)>& bytes);
