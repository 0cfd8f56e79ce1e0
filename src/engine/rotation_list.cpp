/*
 * Keeps per-file rotation angles in a vector searched linearly by exact file name; IndexOfRotation
 * returns the list's size as its not-found value, which every other function compares against
 * before it touches an entry.
 */
#include "engine/rotation_list.h"

#include "engine/rounding.h"

TRotateInfoList InitRotateInfoList() {
    return {};
}

int IndexOfRotation(const TRotateInfoList& list, const QString& file) {
    for (size_t i = 0; i < list.InfoList.size(); ++i)
        if (list.InfoList[i].FileName == file)
            return int(i);
    return int(list.InfoList.size());
}

void AddRotation(TRotateInfoList& list, const QString& file, float angle) {
    const int index = IndexOfRotation(list, file);
    if (index == int(list.InfoList.size())) {
        list.InfoList.push_back({file, angle});
        return;
    }
    // Example: 300 + 90 = 390, rounded and taken modulo 360 gives 30; 360.4 rounds to 360 and
    // becomes 0, while 359.6 stays as it is, fraction included.
    float sum = list.InfoList[size_t(index)].Rotate + angle;
    if (sum >= 360)
        sum = float(RoundHalfEven(sum) % 360);
    list.InfoList[size_t(index)].Rotate = sum;
}

float GetRotation(const TRotateInfoList* list, const QString& file) {
    // A null list answers 0, the same as a file without an entry.
    if (!list)
        return 0;
    const int index = IndexOfRotation(*list, file);
    return index < int(list->InfoList.size()) ? list->InfoList[size_t(index)].Rotate : 0;
}

void DeleteRotation(TRotateInfoList& list, const QString& file) {
    const int index = IndexOfRotation(list, file);
    if (index < int(list.InfoList.size()))
        list.InfoList.erase(list.InfoList.begin() + index);
}

void ClearRotations(TRotateInfoList& list) {
    list.InfoList.clear();
}
