// A stdio FILE for a path given as QString, closed when it goes out of scope.
#pragma once

#include <QString>
#include <cstdio>

class TFileHandle {
public:
    TFileHandle(const QString& path, const char* mode);
    ~TFileHandle();
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    explicit operator bool() const { return FFile != nullptr; }
    FILE* Get() const { return FFile; }
    // The system's reason when opening failed.
    QString Error() const { return FError; }

private:
    FILE* FFile = nullptr;
    QString FError;
};
