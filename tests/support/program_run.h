// Running a program from a test, as a person would from a terminal.
#pragma once

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>

struct TCliRun {
    int Exit = -1; // -1: it crashed or did not end within two minutes
    QString Out;
    QString Err;
};

// Runs `program` in the test's temporary home (the test main sets it), in `workDir`
// when given. This thread keeps serving events meanwhile, so a test's HTTP server can
// answer it.
inline TCliRun RunProgram(const QString& program, const QStringList& args, const QString& workDir = QString(),
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    process.start(program, args);
    loop.exec();
    TCliRun run;
    if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit)
        run.Exit = process.exitCode();
    else
        process.kill();
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
