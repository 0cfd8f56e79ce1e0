// Helpers shared by the settings tests: a fresh folder per test inside the temporary
// home, and small file writers.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

class TTestFolder {
public:
    TTestFolder() : FDir(QDir::homePath() + QStringLiteral("/settings-XXXXXX")) {}
    QString Path(const QString& name = QString()) const {
        return name.isEmpty() ? FDir.path() : FDir.path() + u'/' + name;
    }

private:
    QTemporaryDir FDir;
};

inline QString WriteText(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    return path;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds an exclusive lock on a file, as another program working on it would.
class TFileLock {
public:
    explicit TFileLock(const QString& path);
    ~TFileLock();

private:
    int FFd = -1;
};
