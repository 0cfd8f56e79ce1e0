#include "ui/preview/preview_pane.h"

#include "batch/preview_builder.h"
#include "batch/run_plan.h"
#include "ui/language.h"
#include "ui/preview/size_estimator.h"
#include "ui/settings/settings_model.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// What about the settings decides the preview's pixels: resize, correction, border and
// the rotations. Watermarks and the crop are drawn over the picture; rename and format
// only name the output.
bool ChangesThePicture(const TConversionSettings& asked, const TConversionSettings& askedBefore) {
    // As a run applies them: a resize the format takes none of changes nothing.
    const TConversionSettings a = RunSettings(asked);
    const TConversionSettings b = RunSettings(askedBefore);
    const bool resized = a.Resize.Enabled || b.Resize.Enabled;
    return (resized && !(a.Resize == b.Resize)) || !(a.Correction == b.Correction) ||
           !(a.Border == b.Border) || !(a.Rotations == b.Rotations);
}

} // namespace

TPreviewView::TPreviewView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ievt"));
    setMinimumSize(160, 120);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewView::Show(const TPreviewPicture* preview, TPreviewLayers* layers) {
    FPreview = preview;
    FLayers = layers;
    update();
}

void TPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    if (!FPreview || FPreview->IsNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FPreview->PictureRect, FPreview->Picture);
    if (FLayers)
        FLayers->Draw(painter, *FPreview);
}

void TPreviewView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}

// Zooming is answered with the zoom the preview has: the wheel changes nothing.
void TPreviewView::wheelEvent(QWheelEvent* event) {
    event->accept();
}

TPreviewPane::TPreviewPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pl_preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ievt = new TPreviewView(this);
    layout->addWidget(ievt, 1);
    pl_OutputInfo = new QWidget(this);
    pl_OutputInfo->setObjectName(QStringLiteral("pl_OutputInfo"));
    auto* info = new QVBoxLayout(pl_OutputInfo);
    info->setContentsMargins(4, 3, 4, 3);
    lbl_outputInfo = new QLabel(pl_OutputInfo);
    lbl_outputInfo->setObjectName(QStringLiteral("lbl_outputInfo"));
    lbl_outputInfo->setAlignment(Qt::AlignCenter);
    // The line is written from the picture's name and size; a language change writes it again.
    MarkDynamicText(lbl_outputInfo);
    // A long name with the expected size may not fit the width of the preview: the line
    // goes on below rather than being cut.
    lbl_outputInfo->setWordWrap(true);
    info->addWidget(lbl_outputInfo);
    layout->addWidget(pl_OutputInfo);
    FPending = new QTimer(this);
    FPending->setSingleShot(true);
    FPending->setInterval(0);
    connect(FPending, &QTimer::timeout, this, &TPreviewPane::Flush);
    connect(ievt, &TPreviewView::Resized, this, &TPreviewPane::Refresh);
    FEstimator = new TSizeEstimator(this);
    connect(FEstimator, &TSizeEstimator::Estimated, this, &TPreviewPane::ShowLine);
    ievt->Show(&FPreview, &FLayers);
    ShowLine();
}

void TPreviewPane::SetSource(const TPreviewSource& source, const TConversionSettings& settings) {
    FSource = source;
    FSettings = settings;
    Rebuild();
}

void TPreviewPane::Clear() {
    FSource = TPreviewSource();
    Rebuild();
}

void TPreviewPane::Refresh() {
    FPictureStale = true;
    FPending->start();
}

void TPreviewPane::SettingsChanged(const TConversionSettings& before, const TConversionSettings& settings) {
    FPictureStale = FPictureStale || FPreview.IsNull() || ChangesThePicture(before, settings);
    FSettings = settings;
    FPending->start();
}

void TPreviewPane::Flush() {
    FPending->stop();
    if (FPictureStale) {
        Rebuild();
        return;
    }
    // The picture stays: the layers, the frame and the line follow.
    DescribePreview(FPreview, FSource, FSettings);
    UpdateLayers();
    RequestEstimate();
    ShowLine();
}

void TPreviewPane::RefreshLayers() {
    if (FPending->isActive())
        Flush();
    else
        UpdateLayers();
}

void TPreviewPane::Follow(TSettingsModel* model) {
    FSettings = model->Settings();
    connect(model, &TSettingsModel::Changed, this, [this, model] {
        const TConversionSettings before = FSettings;
        SettingsChanged(before, model->Settings());
    });
}

void TPreviewPane::Rebuild() {
    FPending->stop();
    FPictureStale = false;
    FPreview = FSource.Reduced.isNull() ? TPreviewPicture() : BuildPreview(FSource, FSettings, ievt->size());
    UpdateLayers();
    RequestEstimate();
    ShowLine();
}

void TPreviewPane::UpdateLayers() {
    FLayers.Update(FSettings, FSource, FPreview);
    Q_EMIT LayersUpdated();
    ievt->update();
}

void TPreviewPane::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && !FPreview.IsNull()) {
        FPreview.InfoLine = OutputInfoLine(FPreview.OutputName, FPreview.FinalSize);
        ShowLine();
    }
    QWidget::changeEvent(event);
}

void TPreviewPane::RequestEstimate() {
    if (FPreview.IsNull() || FSettings.InOneDoc())
        FEstimator->Cancel();
    else
        FEstimator->Request(FSource, FSettings);
}

void TPreviewPane::ShowLine() {
    // Room for two lines whatever the text: a line that wraps when the expected size
    // comes (or goes) would otherwise shrink the view and move the picture each time.
    lbl_outputInfo->setMinimumHeight(2 * lbl_outputInfo->fontMetrics().lineSpacing());
    if (FPreview.IsNull()) {
        lbl_outputInfo->clear();
        return;
    }
    // While the estimate is worked out the line says so; an unknown size (a file that
    // cannot be read again) and one document for the whole list have none.
    QString size;
    if (!FSettings.InOneDoc() && FEstimator->Pending())
        size = EstimatingSizeText();
    else if (!FSettings.InOneDoc() && FEstimator->Bytes() >= 0)
        size = EstimatedSizeText(FEstimator->Bytes());
    lbl_outputInfo->setText(size.isEmpty() ? FPreview.InfoLine
                                           : FPreview.InfoLine + QStringLiteral(" | ") + size);
}
