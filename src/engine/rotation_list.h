// Per-file rotation angles chosen on the image list, in degrees, counter-clockwise
// positive. At most one entry per file name (compared exactly).
#pragma once

#include <QString>
#include <vector>

struct TRotateInfo {
    QString FileName;
    float Rotate = 0;

    bool operator==(const TRotateInfo&) const = default;
};

struct TRotateInfoList {
    std::vector<TRotateInfo> InfoList;

    bool operator==(const TRotateInfoList&) const = default;
};

TRotateInfoList InitRotateInfoList();
int IndexOfRotation(const TRotateInfoList& list, const QString& file);
// Adds the angle to the file's entry; a sum of 360 or more is rounded and taken
// modulo 360. Negative sums are kept as they are.
void AddRotation(TRotateInfoList& list, const QString& file, float angle);
float GetRotation(const TRotateInfoList* list, const QString& file);
void DeleteRotation(TRotateInfoList& list, const QString& file);
void ClearRotations(TRotateInfoList& list);
