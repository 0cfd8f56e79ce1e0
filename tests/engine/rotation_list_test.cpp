// The per-file rotation list: sums, the modulo rule, lookups.
#include "engine/rotation_list.h"

#include <gtest/gtest.h>

namespace {

// Each case adds every angle to one file in a fresh list, which must leave a single entry. In the
// expected values, a sum of 360 or more is rounded and then reduced modulo 360: 350.6 + 10 =
// 360.6, rounded to 361, is stored as 1. Negative sums and sums below 360 keep their value and
// fraction, and a lone first angle of 450 stays as given.
TEST(RotationList, SumsAnglesPerFile) {
    struct TCase {
        const char* What;
        std::vector<float> Added;
        float Stored;
    };
    const TCase cases[] = {
        {"270 then 180 wraps to 90", {270, 180}, 90},
        {"negative sums are kept", {-90, -90, -90}, -270},
        {"below -360 still kept", {-300, -300}, -600},
        {"a full turn wraps to 0", {300, 60}, 0},
        {"the sum is rounded before it wraps", {350.6f, 10}, 1},
        {"a sum below 360 keeps its fraction", {10.25f, 20.5f}, 30.75f},
        {"a single large angle is stored as given", {450}, 450},
    };
    for (const TCase& c : cases) {
        TRotateInfoList list = InitRotateInfoList();
        for (float angle : c.Added)
            AddRotation(list, QStringLiteral("/photos/a.jpg"), angle);
        EXPECT_FLOAT_EQ(GetRotation(&list, QStringLiteral("/photos/a.jpg")), c.Stored) << c.What;
        EXPECT_EQ(list.InfoList.size(), 1u) << c.What;
    }
}

TEST(RotationList, OneEntryPerExactName) {
    TRotateInfoList list = InitRotateInfoList();
    AddRotation(list, QStringLiteral("/p/a.jpg"), 90);
    AddRotation(list, QStringLiteral("/p/A.jpg"), 180);
    AddRotation(list, QStringLiteral("/p/b.jpg"), 270);
    // Names compare exactly, so "/p/A.jpg" is its own entry at index 1. A missing name gives the
    // list's size, 3, rather than -1.
    EXPECT_EQ(IndexOfRotation(list, QStringLiteral("/p/A.jpg")), 1);
    EXPECT_EQ(IndexOfRotation(list, QStringLiteral("/p/c.jpg")), 3);
    EXPECT_EQ(GetRotation(&list, QStringLiteral("/p/a.jpg")), 90);
    EXPECT_EQ(GetRotation(&list, QStringLiteral("/p/c.jpg")), 0);
    // A null list reads as no rotation, just as a missing name does.
    EXPECT_EQ(GetRotation(nullptr, QStringLiteral("/p/a.jpg")), 0);
    DeleteRotation(list, QStringLiteral("/p/A.jpg"));
    DeleteRotation(list, QStringLiteral("/p/none.jpg"));
    EXPECT_EQ(list.InfoList.size(), 2u);
    EXPECT_EQ(GetRotation(&list, QStringLiteral("/p/b.jpg")), 270);
    ClearRotations(list);
    EXPECT_TRUE(list.InfoList.empty());
}

} // namespace
