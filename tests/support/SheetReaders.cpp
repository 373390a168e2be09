#include "support/SheetReaders.h"

#include "support/Programs.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

static QByteArray OutputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QJsonArray ReadWithPython(const QString& path)
{
    // By its full name: the readers are the system's packages, which another Python on the path would not see.
    return QJsonDocument::fromJson(OutputOf("/usr/bin/python3", {SourcePath("tests/support/read_workbook.py"), path}))
        .array();
}

QJsonArray ReadWithGnumeric(const QString& path)
{
    const QString converted = path + ".converted.xlsx";
    OutputOf("ssconvert", {path, converted});
    return ReadWithPython(converted);
}
