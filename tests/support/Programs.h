// The project's files and built programs, for tests that run them.
#pragma once

#include <QProcess>

QString SourcePath(const QString& relativePath);
QString ProgramPath(const QString& name);

// A real ductora-server on a free loopback port.
class TServerProcess {
public:
    explicit TServerProcess(const std::string& databaseFile);
    ~TServerProcess();

    QProcess Process;
    std::string Port;
};
