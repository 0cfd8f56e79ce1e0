// The mini-mode window: converts the files handed over on the command line with a
// stored profile, showing a label and a progress bar, then opens the output folder
// and ends. `vantrel mini INDEX FILE...`: INDEX counts the stored profiles from 0 in
// the order of their names.
#pragma once

#include "batch/run_plan.h"
#include "engine/data_record.h"
#include "settings/profile.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class TMiniHost;
class TZoImageManager;
class TZoProfileStore;
struct TProgramInfo;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `arguments`: the command line after "mini" (the profile index, then the files).
    explicit TForm1(QStringList arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    static constexpr int kClientWidth = 383;
    static constexpr int kClientHeight = 83;

    QLabel* FileLabel() const { return lbl_FileName; }
    QProgressBar* ProgressBar() const { return ProgressBar1; }
    QPushButton* CancelButton() const { return btn_cancel; }
    // The folder the profiles are read from.
    QString ProfileFolder() const { return FProfileFolder; }
    // The output folder of the run (empty before the run has chosen it).
    QString Destination() const { return FDestination; }

Q_SIGNALS:
    // The run is over (converted, cancelled or closed): the program ends.
    void Finished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void InitParam();
    void StartConvert();
    // Prepares the run with the profile; false (after a message where one is due) when
    // nothing is to be converted.
    bool PrepareRun(const TProfile& profile, const QStringList& files);
    void btn_cancelClick();
    // SIGINT, SIGTERM or SIGHUP: the run stops as on Cancel, a question open is closed.
    void StopBySignal();
    void Finish();
    void PlaceWindow();
    // Stops before converting: the window stays, with `text` in its label, until Cancel.
    void Stop(const QString& text);

    QStringList FArguments;
    QLabel* lbl_FileName = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btn_cancel = nullptr;

    std::unique_ptr<TProgramInfo> FProgramInfo;
    std::unique_ptr<TMiniHost> FHost;
    std::unique_ptr<TZoImageManager> ImageManager;
    std::unique_ptr<TZoProfileStore> profileManager;
    QString SkinPath;
    QString FProfileFolder;
    QString FDestination;

    std::optional<TRunPlan> FRun;
    bool FConverting = false;
    bool FCancelled = false;
    bool FFinished = false;
};
