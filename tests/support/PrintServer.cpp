/*
 * Runs a private CUPS scheduler in a temporary folder and collects what its driver is given. The
 * constructor lays out the folder, starts the scheduler and adds the queue. A wrapper script
 * stands in the place of the driver's filter: it saves a job's options and raster under "jobs",
 * then passes the job on to the real filter. TakeJobs reads those folders back as images and
 * removes them. HideSystemPrinters must have run before, since the scheduler and the commands find
 * their socket through CUPS_SERVER.
 */
#include "support/PrintServer.h"

#include "platform/base/Files.h"
#include "support/StoreTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QtEndian>

namespace {

constexpr int Patience = 300'000; // milliseconds
constexpr auto Ppd = "ptouch:0/ppd/ptouch-driver/Brother-PT-P700-ptouch-pt.ppd";

// %1 is the socket. The empty policy lets any user manage the queues.
constexpr auto Settings = R"(Listen %1
MaxJobs 6
Browsing No
<Policy default>
<Limit All>
</Limit>
</Policy>
)";

// In these two, %1 is the scheduler's folder.
constexpr auto FileSettings = R"(ServerRoot %1
ServerBin %1/bin
StateDir %1/state
CacheDir %1/state
RequestRoot %1/spool
TempDir %1/spool/tmp
AccessLog /dev/null
PageLog /dev/null
ErrorLog %1/errors
Printcap %1/state/printcap
)";

// %1 is the scheduler's folder. A job's folder is named 1000 plus the number already there, so
// with two waiting the next is 1002. Four digits keep the order by name the same as the order of
// arrival.
constexpr auto DriverWrapper = R"(#!/bin/sh
job=%1/jobs/$((1000 + $(ls %1/jobs | wc -l)))
mkdir -m 777 "$job"
echo "$@" >"$job/options"
tee "$job/raster" | /usr/lib/cups/filter/rastertoptch "$@"
)";

// Version 3 of the CUPS raster format, at one bit a pixel: a mark, and for each page a header and its rows.
QList<QImage> ReadRaster(const QByteArray& raster)
{
    constexpr int HeaderSize = 1796;
    EXPECT_EQ(raster.left(4), "3SaR");
    QList<QImage> pages;
    // A page's rows follow its header directly. With 100 rows of 16 bytes, the next header starts
    // 1796 + 1600 = 3396 bytes further on.
    for (const char* header = raster.begin() + 4; header + HeaderSize < raster.end();) {
        const auto field = [header](int offset) { return qFromLittleEndian<int>(header + offset); };
        const int dpi = field(276), width = field(372), height = field(376), rowSize = field(392);
        // This image borrows the raster's bytes, but the rotated page that is kept has its own, so
        // the result may outlive the raster.
        QImage page(reinterpret_cast<const uchar*>(header + HeaderSize), width, height, rowSize, QImage::Format_Mono);
        page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Qt wants dots per metre: 180 dpi becomes 7086.6, rounded to 7087.
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        pages += page.transformed(QTransform().rotate(90));
        header += HeaderSize + height * rowSize;
    }
    return pages;
}

} // namespace

// CUPS reads the variable only once, so every TPrintServer of this process takes the same socket.
void HideSystemPrinters()
{
    // The process ID keeps test programs that run at the same time from sharing a socket.
    const QString socket = QDir::temp().filePath(QString("ductora-cups-%1").arg(QCoreApplication::applicationPid()));
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
}

TPrintServer::TPrintServer()
{
    const QDir folder(FFolder.path());
    for (const char* name : {"bin/filter", "jobs", "state", "spool/tmp"})
        folder.mkpath(name);
    QFile::link("/usr/lib/cups/daemon", folder.filePath("bin/daemon"));
    for (const QFileInfo& filter : QDir("/usr/lib/cups/filter").entryInfoList(QDir::Files)) {
        if (filter.fileName() != "rastertoptch")
            QFile::link(filter.filePath(), folder.filePath("bin/filter/" + filter.fileName()));
    }
    // Has to be written before the chmod below, which also makes the script executable.
    Write("bin/filter/rastertoptch", QString(DriverWrapper).arg(folder.path()));
    Write("cups-files.conf", QString(FileSettings).arg(folder.path()));
    Write("cupsd.conf", QString(Settings).arg(qEnvironmentVariable("CUPS_SERVER")));
    Write("tape.ppd", Run("/usr/lib/cups/driver/ptouch", {"cat", Ppd}));
    // Started by root, the scheduler runs its filters as another user. It runs none that others could change.
    Run("chmod", {"-R", "755", folder.path()});
    // The filter may run as another user, who must still be able to add job folders here.
    Run("chmod", {"777", folder.filePath("jobs")});

    // A copy, since AppArmor holds the installed program to the system's folders.
    QFile::copy("/usr/sbin/cupsd", folder.filePath("cupsd"));
    FScheduler.start(folder.filePath("cupsd"),
                     {"-f", "-c", folder.filePath("cupsd.conf"), "-s", folder.filePath("cups-files.conf")});
    const auto listens = [] { return QFile::exists(qEnvironmentVariable("CUPS_SERVER")); };
    // Also ends when the scheduler has stopped, so a failed start does not use up the whole wait;
    // the lpadmin call after it then reports the trouble.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listens() || FScheduler.state() == QProcess::NotRunning; }, Patience));
    Run("/usr/sbin/lpadmin", {"-p", "Tape", "-E", "-v", "file:///dev/null", "-P", folder.filePath("tape.ppd")});
}

TPrintServer::~TPrintServer()
{
    // Stopping first lets the scheduler finish its error log before that is read.
    Stop();
    if (testing::Test::HasFailure())
        std::cerr << ReadWholeFile(FFolder.filePath("errors")).value_or("").toStdString();
}

// A failure is recorded in the test but does not end it: the caller goes on with whatever was
// printed.
QByteArray TPrintServer::Run(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    EXPECT_TRUE(process.waitForFinished(Patience) && process.exitCode() == 0)
        << command.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

void TPrintServer::Stop()
{
    // On a process that is not running both calls do nothing, so a test may stop the scheduler
    // before the destructor does.
    FScheduler.terminate();
    FScheduler.waitForFinished();
}

QList<TDriverJob> TPrintServer::TakeJobs()
{
    EXPECT_TRUE(QTest::qWaitFor([] { return Run("lpstat", {"-o"}).isEmpty(); }, Patience));
    QList<TDriverJob> jobs;
    for (const QFileInfo& entry : QDir(FFolder.filePath("jobs")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir job(entry.filePath());
        const QString options = ReadWholeFile(job.filePath("options")).value();
        jobs += {options.simplified().split(' '), ReadRaster(ReadWholeFile(job.filePath("raster")).value())};
        job.removeRecursively();
    }
    return jobs;
}

void TPrintServer::Write(const QString& name, const QString& text) const
{
    EXPECT_OK(WriteWholeFile(FFolder.filePath(name), text.toUtf8()));
}
