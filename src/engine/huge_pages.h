// Process start-up: large picture buffers on transparent huge pages, and picture memory
// kept for reuse.
#pragma once

// A decoded photo takes tens of megabytes, which malloc takes from the system with mmap
// for each picture anew; with 4 KB pages every page then faults in on its own, and on
// folders of large TIFF, BMP or PNG files the kernel's share grew to 40% of a batch.
// glibc backs such allocations with transparent huge pages when its tunable says so, and
// it reads tunables only when a program starts: so the program starts itself once more
// with the tunable set. Call it first thing in main, before any thread or Qt object
// exists. Where the restart cannot be done, it returns and the program goes on as it is.
// An installed program is started by its launcher (app/launcher.cpp) with the tunable
// set already, and then does not start again: a second start of a program and its
// libraries cost more than half of a short run.
void StartWithHugePages(char** argv);

// Sets the environment of a start on huge pages: the tunable, and a marker that keeps
// the user's own tunables for the programs started from the new one. False when the
// user's tunables name the setting already or the environment cannot be set.
bool SetHugePagesEnvironment();

// glibc's tunable covers the first thread's heap and the single mappings of the largest
// buffers, but not the heaps of the other threads' arenas, where a job thread's pictures
// (and a progressive JPEG's coefficients) live: their pages faulted in 4 KB at a time,
// tens of thousands per run. This advises the calling thread's heap when the process
// runs on huge pages (started by its launcher or started again); it costs a system call
// the first time a heap is seen. Call it at the start of each picture.
void AdviseHugePagesForThreadHeap();
