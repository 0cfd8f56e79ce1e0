/*
 * Checks that DealStr returns a short text unchanged and breaks a long one into two lines joined
 * by CR LF. The first line fills the width exactly, and the second line only gains dots.
 */
#include "ui/label_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QStringList>

TEST(LabelText, DealStrBreaksLongNamesIntoTwoLines) {
    const QFontMetrics metrics{QFont()};
    const QString shortText = "a.jpg";
    EXPECT_EQ(DealStr(shortText, metrics, 1000), shortText);

    const QString longText = "Converting: /home/someone/Pictures/holiday/" + QString(200, u'x') + ".jpg";
    // Forty x's wide is far narrower than the 200-x name, so a break is forced.
    const int width = metrics.horizontalAdvance(QString(40, u'x'));
    const QString fitted = DealStr(longText, metrics, width);
    const QStringList lines = fitted.split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_LE(metrics.horizontalAdvance(lines[0]), width);
    // One more character from the second line would overflow, so the first line holds as much as
    // fits.
    EXPECT_GT(metrics.horizontalAdvance(lines[0] + lines[1].left(1)), width);
    EXPECT_TRUE(lines[1].contains("..."));
    // Only dots are added: removing them gives the text back.
    EXPECT_EQ(lines[0] + QString(lines[1]).remove("..."), longText);
}
