// The pictures on the image list's small buttons, drawn as vector shapes so they stay
// sharp at any scale and need no files beside the program.
#pragma once

#include <QIcon>

enum class TListIcon { MoveForward, MoveBackward, RotateLeft, RotateRight, RotateAll, Add, Remove, Sort };

QIcon ListIcon(TListIcon which);
