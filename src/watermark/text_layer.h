// A text watermark: lines of text drawn as filled glyph outlines with an optional
// outline stroke ("edge") into a transparent bitmap, and a small blurred silhouette of
// the same lines for the drop shadow. The layer base scales, rotates, tiles and draws
// both like any picture.
#pragma once

#include "watermark/layer.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <vector>

// The family that draws `name`: the name itself when installed, the metric-compatible
// substitute the font configuration names for it (Liberation Sans for Arial), or empty
// when neither exists.
QString InstalledFontFamily(const QString& name);
// The family a new text layer draws `name` with: the installed family, or the layer's
// own default family when `name` is not installed.
QString DrawnFontFamily(const QString& name);

class TZoTextLayer : public TZoLayer {
public:
    TZoTextLayer();

    void Init() override {}
    void UpdateShadowInfo(const TShadowInfo* shadow) override;
    void SetShadowBlur(long double value) override;
    void SetShadowColor(uint32_t value) override;

    // Takes lines, font, colours, edge and alignment from the settings and re-renders.
    void UpdateTextInfo(const TTextInfo& textInfo);
    // The same with `lines` in place of the lines as typed: the picture's own, with the
    // wildcards expanded for it. No lines: those as typed.
    void UpdateTextInfo(const TTextInfo& textInfo, const QStringList& lines);
    void SetText(const QStringList& text);
    void SetFont(const QFont& font);
    void SetBrush(const QBrush& brush);
    void SetPenColor(QRgb argb);
    void SetPenThickness(float percent);
    void SetEdgeEnable(bool value);
    void SetStringAlgin(TStringAlign align);
    void UpdateTextShadow();

    TStringAlign StringAlign() const { return FAlign; }
    const QStringList& Text() const { return FText; }
    const QFont& Font() const { return FFont; }
    const QBrush& Brush() const { return FBrush; }
    const QPen& Pen() const { return FPen; }
    float EdgeHeight() const { return FEdgeHeight; }
    bool EdgeEnable() const { return FEdgeEnable; }
    float PenThickness() const { return FPenThickness; }

    // The measured text block (exposed for the tests and the pages).
    struct TBlock {
        int LineHeight = 0; // lh: the font's em size in whole pixels
        float Ascent = 0;   // of the font at that em size
        float EdgeUnit = 0; // u: 0.4 x the advance of one "a"
        float PenWidth = 0; // u x PenThickness / 100
        float Margin = 0;   // half the pen width: room for the outline on every side
        std::vector<float> LineWidths;
        std::vector<float> InkLeft; // how far a line's glyphs reach left of its origin
        float ContentWidth = 0;     // widest line
        float Width = 0;            // ContentWidth + 2 x Margin
        float Height = 0;           // lines, edge spacing and 2 x Margin
    };
    TBlock Measure() const;

private:
    void Render();
    void DeriveFontSize();
    // The outlines of every line, every length divided by `k` (1 for the text bitmap).
    QPainterPath LinesPath(const TBlock& block, float k) const;

    float FEdgeHeight = 0;
    bool FEdgeEnable = true;
    float FPenThickness = 0;
    TStringAlign FAlign = saLeft;
    QStringList FText;
    QFont FFont;
    QPen FPen;
    QBrush FBrush;
};
