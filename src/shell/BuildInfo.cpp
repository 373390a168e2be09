/*
 * Turns two resources built into the program, a commit log and a build date, into a version number
 * and rows for display. FileVersion parses the whole log on each call just to count its records,
 * and VersionRows calls it in turn.
 */
#include "shell/BuildInfo.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

std::string TVersRec::Text() const
{
    return fmt::sprintf("%d.%d.%d", Major, Minor, Revision);
}

TVersRec FileVersion()
{
    // Build stays 0, so the File Version row ends in ".0".
    return {VERSION_MAJOR, VERSION_MINOR, int(LoadHistory().size())};
}

std::vector<TRevision> LoadHistory()
{
    std::vector<TRevision> history;
    for (const QByteArray& record : ReadWholeFile(":/GITHIS").value_or(QByteArray()).split('\x1e')) {
        const QList<QByteArray> fields = record.trimmed().split('\x1f');
        // Drops the blank piece after a final separator, and the one that a missing log gives.
        // Every record dropped here also lowers Revision by one.
        if (fields.size() >= 4) {
            history.push_back({fields[0].toStdString(), 0, fields[1].toStdString(),
                               QDateTime::fromString(fields[2], Qt::ISODate), fields[3].toStdString()});
        }
    }
    // Numbered only now that the total is known: three records get 3, 2, 1, so the first one's Rev
    // equals FileVersion's Revision.
    for (int revision = int(history.size()); TRevision & entry : history)
        entry.Rev = revision--;
    return history;
}

std::vector<std::pair<QString, QString>> VersionRows()
{
    const TVersRec version = FileVersion();
    const QString cpu = QSysInfo::buildCpuArchitecture();
    // A list of pairs keeps this order and both "Compiler" rows, which a map would not.
    return {
        {"Company", "Mireth"},
        {"File Description", "Records of fibre sites"},
        {"Internal Name", "Ductora"},
        {"Copyright", "© Mireth"},
        {"Original Filename", QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
        {"Product Name", "Ductora"},
        {"Product Version", Qs(version.Text())},
        {"File Version", Format("%s.%d", version.Text(), version.Build)},
        {"Comment", "Glyphs from Bootstrap Icons (MIT licence)"},
        {"Compiler", "Qt " QT_VERSION_STR},
        {"Compiler", COMPILER},
        {"Compile Date", ReadWholeFile(":/BUILT").value_or(QByteArray())},
        {"Target CPU", cpu == "x86_64" ? "64 bit (x86_64)"
                       : cpu == "i386" ? "32 bit (i386)"
                                       : cpu},
    };
}
