// The engine never shows a widget. Everything a person sees or answers during a run
// goes through this interface: the main window shows Qt dialogs, the mini window steps
// its bar, vantrel-cli prints to the terminal, and the tests script the answers.
//
// The engine calls a host only on the thread the host lives on (HostBridge delivers
// calls made on a worker), so an implementation never needs locks of its own.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

enum class TMsgKind { Error, Warning, Information, Confirmation };

// Buttons of a message, combined as flags; the answer is one of them.
enum TMsgButton : int {
    mbNone = 0,
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
};
using TMsgButtons = int;

// Answers of the name-collision question.
enum class TCollisionAnswer { Rename, Overwrite, Skip, Cancel };

struct TCollisionQuestion {
    QString Text;        // e.g. "The file already exists"
    QString Path;        // the existing file
    bool ShowApplyToAll; // whether the "Apply to all" box is offered
};

struct TCollisionReply {
    TCollisionAnswer Answer = TCollisionAnswer::Cancel;
    bool ApplyToAll = false;
};

// Which of the engine's two progress slots a progress belongs to.
enum class TProgressSlot { Adding, Converting };

// The flags of a running operation that its progress window works. Both belong to the
// operation; either may be null.
struct TProgressFlags {
    // Set once the person has cancelled (confirmed, where the slot asks for it); readers
    // and writers stop at their next progress report.
    std::atomic<bool>* Cancel = nullptr;
    // Set while the person is asked whether to stop: no new picture is started until the
    // answer, while the pictures in hand are finished.
    std::atomic<bool>* Hold = nullptr;
};

class IZoHost {
public:
    virtual ~IZoHost() = default;

    // A message box with the application title as caption. Returns the button pressed;
    // closing the box counts as Cancel (or No when there is no Cancel).
    virtual int ShowMessage(TMsgKind kind, const QString& text, TMsgButtons buttons) = 0;

    // A progress with `max` steps. The host sets the run's flags: Cancel once the person
    // has cancelled (confirmed, where the slot asks for confirmation), Hold while it asks.
    virtual void BeginProgress(TProgressSlot slot, int max, const QString& text, TProgressFlags flags) = 0;
    virtual void StepProgress(TProgressSlot slot, int by) = 0;
    virtual void SetProgressText(TProgressSlot slot, const QString& text) = 0;
    virtual void EndProgress(TProgressSlot slot) = 0;

    // Mini mode: the label above the bar shows the file being converted; the host fits
    // the text into it.
    virtual void SetFileLabel(const QString& text) = 0;

    virtual TCollisionReply AskNameCollision(const TCollisionQuestion& question) = 0;

    // "Can't Add These Images": one line per file with its reason.
    virtual void ReportInvalidImages(const QStringList& files, const QStringList& reasons) = 0;

    // A source that could be opened but not converted (corrupt data, unsupported
    // variant, a write that failed half-way). No box is shown for these during a run;
    // the host records them (the terminal prints them, the window logs them).
    virtual void ReportFailure(const QString& file, const QString& reason) {}
};
