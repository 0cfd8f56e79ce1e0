// Pictures that look like holiday photos (sky, sun, hills, water, trees, a town at
// dusk) for the screenshots people see: painted, with light falling off and grain, so
// thumbnails and the preview show what they would show of a camera's pictures.
#pragma once

#include <QImage>

// Number of different scenes MakePhotoScene paints; `scene` is taken modulo it.
constexpr int kPhotoSceneCount = 8;

QImage MakePhotoScene(int width, int height, int scene);
