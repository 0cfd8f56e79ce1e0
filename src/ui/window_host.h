// The main window's host: the engine's messages as message boxes with the product
// caption, its two progress slots as progress windows, the collision question and the
// report of images that were not added.
#pragma once

#include "engine/host.h"

#include <QPointer>
#include <QStringList>

class QWidget;
class TprocessDlg;

class TWindowHost final : public IZoHost {
public:
    explicit TWindowHost(QWidget* window);
    ~TWindowHost() override;

    void SetSkinName(const QString& skinName) { FSkinName = skinName; }

    int ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    void BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) override;
    void StepProgress(TProgressSlot slot, int by) override;
    void SetProgressText(TProgressSlot slot, const QString& text) override;
    void EndProgress(TProgressSlot slot) override;
    // The converting progress names the file it is at.
    void SetFileLabel(const QString& text) override;
    TCollisionReply AskNameCollision(const TCollisionQuestion& question) override;
    void ReportInvalidImages(const QStringList& files, const QStringList& reasons) override;
    void ReportFailure(const QString& file, const QString& reason) override;

    TprocessDlg* ProgressDialog(TProgressSlot slot) const;
    // Sources that failed in the last run, "file: reason" each.
    // What the run could not convert, collected for the list shown after it.
    const QStringList& FailedFiles() const { return FFailedFiles; }
    const QStringList& FailureReasons() const { return FFailureReasons; }
    void ClearFailures() {
        FFailedFiles.clear();
        FFailureReasons.clear();
    }

private:
    QWidget* FWindow;
    QString FSkinName;
    QPointer<TprocessDlg> FSlots[2];
    QStringList FFailedFiles;
    QStringList FFailureReasons;
};

// Shows a message box with the product caption (or `caption` when given); returns the
// TMsgButton pressed.
int ShowProductMessage(QWidget* parent, TMsgKind kind, const QString& text, TMsgButtons buttons,
                       const QString& skinName = QString(), bool stayOnTop = false,
                       const QString& caption = QString());
