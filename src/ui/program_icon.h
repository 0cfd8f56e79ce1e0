// The program's own picture, for window frames, the About box and the desktop menu.
#pragma once

#include <QIcon>

// data/vantrel.svg; the style's generic computer icon when the data folder lacks it.
QIcon ProgramIcon();
