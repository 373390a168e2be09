/*
 * Locates the project's files and programs, and keeps a ductora-server running as long as its
 * TServerProcess lives. Port 0 leaves the choice of port to the system, so the server's first line
 * of output has to tell it.
 */
#include "support/Programs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

QString SourcePath(const QString& relativePath)
{
    return SOURCE_FOLDER "/" + relativePath;
}

QString ProgramPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

TServerProcess::TServerProcess(const std::string& databaseFile)
{
    Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process.start(ProgramPath("ductora-server"), {"--database", QString::fromStdString(databaseFile), "--port", "0"});
    EXPECT_TRUE(Process.waitForReadyRead()) << "ductora-server did not start";
    Port = Process.readLine().trimmed().split(':').last().toStdString();
}

TServerProcess::~TServerProcess()
{
    Process.terminate();
    Process.waitForFinished();
}
