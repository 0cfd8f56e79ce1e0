// Exiv2 set up once for the whole program before any use: its XMP toolkit
// initialised (it is not safe to start from several threads at once) and its own
// warnings silenced, since a bad block is reported by the caller instead.
#pragma once

void EnsureExiv2Ready();
