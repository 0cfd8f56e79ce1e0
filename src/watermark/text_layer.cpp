#include "watermark/text_layer.h"

#include "engine/fit_size.h"
#include "engine/rounding.h"
#include "watermark/shadow_blur.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Font sizes in points are turned into pixels at the usual desktop resolution, so the
// rendered size never depends on the screen (or its absence).
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kMinFontPoints = 24;
constexpr int kMaxFontPoints = 256;
constexpr int kShadowWidth = 200;
constexpr int kShadowMaxMargin = 100; // the blur reaches at most 100 pixels

int EmPixels(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return std::max(1, int(std::lround(font.pointSizeF() * kPixelsPerPoint)));
}

QFont WithPixelSize(const QFont& font, int pixels) {
    QFont f = font;
    f.setPixelSize(std::max(1, pixels));
    return f;
}

const TZoTextShadowPRoc& ShadowProcessor() {
    static const TZoTextShadowPRoc processor;
    return processor;
}

QImage TransparentBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

void PaintPath(QImage& target, QPainterPath path, const QPen* pen, const QBrush& brush) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (pen)
        painter.strokePath(path, *pen);
    // Glyph outlines overlap (underline through descenders, composed glyphs): the fill
    // uses the winding rule so no part of a glyph is left hollow.
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, brush);
}

// The family of a new layer, until its text settings name an installed one.
const QString kDefaultFamily = QStringLiteral("Arial");

} // namespace

QString InstalledFontFamily(const QString& name) {
    if (name.trimmed().isEmpty())
        return {};
    if (QFontDatabase::hasFamily(name))
        return name;
    // The font configuration maps well-known names to metric-compatible families; a name
    // it does not know resolves to the same family as a name that cannot exist.
    const QString resolved = QFontInfo(QFont(name)).family();
    const QString fallback = QFontInfo(QFont(QStringLiteral("Vantrel-no-such-family"))).family();
    if (resolved != fallback && QFontDatabase::hasFamily(resolved))
        return resolved;
    return {};
}

QString DrawnFontFamily(const QString& name) {
    const QString installed = InstalledFontFamily(name);
    return installed.isEmpty() ? QFontInfo(QFont(kDefaultFamily)).family() : installed;
}

TZoTextLayer::TZoTextLayer()
    : FFont(kDefaultFamily), FPen(QColor(255, 255, 255), 1), FBrush(QColor(0, 0, 0)) {
    FFont.setPixelSize(72);
    FPen.setJoinStyle(Qt::RoundJoin);
}

// ---------------------------------------------------------------- measuring

TZoTextLayer::TBlock TZoTextLayer::Measure() const {
    TBlock block;
    // A scratch surface, as the text engine needs one to measure on.
    QImage scratch(30, 30, QImage::Format_ARGB32_Premultiplied);
    block.LineHeight = EmPixels(FFont);
    const QFont font = WithPixelSize(FFont, block.LineHeight);
    const QFontMetricsF metrics(font, &scratch);
    block.Ascent = float(metrics.ascent());
    const float boxHeight = float(metrics.height());
    for (const QString& line : FText) {
        const QRectF ink = metrics.boundingRect(line);
        const float advance = float(metrics.horizontalAdvance(line));
        const float left = float(std::min<qreal>(0, ink.left()));
        const float right = std::max(advance, float(ink.right()));
        block.InkLeft.push_back(-left);
        block.LineWidths.push_back(right - left);
        block.ContentWidth = std::max(block.ContentWidth, right - left);
    }
    block.EdgeUnit = float(0.4 * (metrics.horizontalAdvance(QStringLiteral("aa")) -
                                  metrics.horizontalAdvance(QStringLiteral("a"))));
    block.PenWidth = block.EdgeUnit * FPenThickness / 100;
    block.Margin = FEdgeEnable ? block.PenWidth / 2 : 0;
    const int lines = int(FText.size());
    if (lines == 0 || block.ContentWidth <= 0)
        return block;
    block.Width = block.ContentWidth + 2 * block.Margin;
    block.Height =
        (lines - 1) * block.LineHeight + boxHeight + lines * 0.4f * block.EdgeUnit + 2 * block.Margin;
    return block;
}

QPainterPath TZoTextLayer::LinesPath(const TBlock& block, float k) const {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const int em = k == 1 ? block.LineHeight : std::max(1, int(block.LineHeight / k));
    const QFont font = WithPixelSize(FFont, em);
    const float ascent = k == 1 ? block.Ascent : float(QFontMetricsF(font).ascent());
    for (int d = 0; d < FText.size(); ++d) {
        const float width = block.LineWidths[size_t(d)];
        float x = 0;
        if (FAlign == saCenter)
            x = (block.ContentWidth - width) / 2;
        else if (FAlign == saRight)
            x = block.ContentWidth - width;
        x += block.Margin + block.InkLeft[size_t(d)];
        const float y = block.Margin + d * block.LineHeight + (d + 1) * FEdgeHeight;
        if (k == 1)
            path.addText(QPointF(x, y + ascent), font, FText[d]);
        else
            path.addText(QPointF(x / k, d * em + (block.Margin + (d + 1) * FEdgeHeight) / k + ascent), font,
                         FText[d]);
    }
    return path;
}

// ---------------------------------------------------------------- rendering

void TZoTextLayer::Render() {
    FBmp = QImage();
    const TBlock block = Measure();
    FEdgeHeight = 0.4f * block.EdgeUnit;
    FPen.setWidthF(block.PenWidth);
    if (block.Width <= 0 || block.Height <= 0)
        return;
    QImage bitmap = TransparentBitmap(RoundHalfEven(block.Width), RoundHalfEven(block.Height));
    if (bitmap.isNull())
        return;
    // A pen of width 0 would still draw a hairline: no width means no outline.
    const bool stroke = FEdgeEnable && block.PenWidth > 0;
    PaintPath(bitmap, LinesPath(block, 1), stroke ? &FPen : nullptr, FBrush);

    if (bitmap.width() >= FThumbWidth || bitmap.height() >= FThumbHeight) {
        int w = bitmap.width(), h = bitmap.height();
        FitSize(bitmap.width(), bitmap.height(), FThumbWidth, FThumbHeight, w, h);
        // Too few pixels for the layer's height: keep at least half of it. The width
        // follows this bitmap's own proportions; the layer's ratio may still be that of
        // an earlier text (or the start value) and would distort the lines.
        if (2.0f * h < FHeight) {
            const float ratio = float(bitmap.width()) / float(bitmap.height());
            h = RoundHalfEven(FHeight / 2);
            w = RoundHalfEven(h * ratio);
        }
        bitmap =
            bitmap.scaled(std::max(1, w), std::max(1, h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    FBmp = bitmap;
    UpdateTextShadow();
    SetRatio(float(FBmp.width()) / float(FBmp.height()));
}

void TZoTextLayer::UpdateTextShadow() {
    if (!FShadowEnable || FBmp.isNull())
        return;
    FShadowBmp = QImage();
    const TBlock block = Measure();
    if (block.Width <= 0 || block.Height <= 0)
        return;
    // The silhouette is small whatever the text size, which bounds the blur's cost. It
    // carries a margin of three blur radii so the blur fades out inside the bitmap.
    const float k = block.Width / kShadowWidth;
    const int contentHeight = std::max(1, RoundHalfEven(block.Height / k));
    const int margin = std::clamp(int(std::ceil(3 * double(FShadowBlur))), 0, kShadowMaxMargin);
    QImage shadow = TransparentBitmap(kShadowWidth + 2 * margin, contentHeight + 2 * margin);
    if (shadow.isNull())
        return;
    const QColor colour(int(FShadowColor & 0xFF), int((FShadowColor >> 8) & 0xFF),
                        int((FShadowColor >> 16) & 0xFF));
    QPen pen(colour, block.PenWidth / k);
    pen.setJoinStyle(Qt::RoundJoin);
    const bool stroke = FEdgeEnable && block.PenWidth > 0;
    PaintPath(shadow, LinesPath(block, k).translated(margin, margin), stroke ? &pen : nullptr,
              QBrush(colour));
    ShadowProcessor().ShadowPRoc(shadow, double(FShadowBlur), colour.rgba(), 1);
    FShadowBmp = shadow;
    FShadowMarginX = float(margin) / kShadowWidth;
    FShadowMarginY = float(margin) / float(contentHeight);
    if (FWrapMode == wmTile)
        UpdateUnitImage();
    UpdateShadowPosition();
}

void TZoTextLayer::DeriveFontSize() {
    if (FText.isEmpty())
        return;
    const int points = std::clamp(RoundHalfEven(FHeight / FText.size()), kMinFontPoints, kMaxFontPoints);
    FFont.setPointSize(points);
}

// ---------------------------------------------------------------- settings

void TZoTextLayer::UpdateShadowInfo(const TShadowInfo* shadow) {
    TZoLayer::UpdateShadowInfo(shadow);
    UpdateTextShadow();
}

void TZoTextLayer::SetShadowBlur(long double value) {
    TZoLayer::SetShadowBlur(value);
    UpdateTextShadow();
}

void TZoTextLayer::SetShadowColor(uint32_t value) {
    TZoLayer::SetShadowColor(value);
    UpdateTextShadow();
}

void TZoTextLayer::UpdateTextInfo(const TTextInfo& textInfo) {
    UpdateTextInfo(textInfo, {});
}

void TZoTextLayer::UpdateTextInfo(const TTextInfo& textInfo, const QStringList& lines) {
    if (textInfo.Text.isEmpty())
        return;
    FText = lines.isEmpty() ? textInfo.Text : lines;
    const QString family = InstalledFontFamily(textInfo.FontName);
    if (!family.isEmpty())
        FFont = QFont(family);
    // An unknown family keeps the previous one; size and style still apply, so a style
    // asked for is never lost because its family is missing.
    FFont.setPixelSize(72);
    FFont.setBold(textInfo.FontStyle & fsBold);
    FFont.setItalic(textInfo.FontStyle & fsItalic);
    FFont.setUnderline(textInfo.FontStyle & fsUnderline);
    FFont.setStrikeOut(textInfo.FontStyle & fsStrikeOut);
    FBrush = QBrush(QColor::fromRgba(textInfo.FontColor));
    FEdgeEnable = textInfo.EdgeEnable;
    FPenThickness = textInfo.EdgeThickness;
    FPen.setColor(QColor::fromRgba(textInfo.EdgeColor));
    FAlign = textInfo.FontAlign;
    Render();
}

void TZoTextLayer::SetText(const QStringList& text) {
    FText = text;
    DeriveFontSize();
    Render();
}

void TZoTextLayer::SetFont(const QFont& font) {
    FFont = font;
    DeriveFontSize();
    Render();
}

void TZoTextLayer::SetBrush(const QBrush& brush) {
    FBrush = brush;
    Render();
}

void TZoTextLayer::SetPenColor(QRgb argb) {
    FPen.setColor(QColor::fromRgba(argb));
    Render();
}

void TZoTextLayer::SetPenThickness(float percent) {
    FPenThickness = percent;
    Render();
}

void TZoTextLayer::SetEdgeEnable(bool value) {
    FEdgeEnable = value;
    Render();
}

void TZoTextLayer::SetStringAlgin(TStringAlign align) {
    FAlign = align;
    Render();
}
