// ductora-bench: drives the real windows, offscreen, on a large site, and prints one "name value" line per figure.

#include "Bench.h"

#include "model/Connection.h"
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "sample/SiteGenerator.h"
#include "server/RecordStore.h"
#include "shell/Application.h"

#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// The site that is dumped, loaded and measured. With --port, the server that is already running
// must hold a site with this ID.
constexpr TID SiteID = 1;

// Unwraps a result or throws the message of its failure, which main prints before it returns 1.
template <class T>
T Require(TResult<T> result)
{
    if (!result)
        throw std::runtime_error(result.Failure().Message);
    return std::move(*result);
}

// Waits without a time limit. A failed start, a crash and a nonzero exit code all throw. The
// program's standard output is discarded, so that only figures appear on the benchmark's own,
// while its errors pass through.
void Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed");
}

// Runs in the child process that RunBenchmark starts with --generate. The user is added before the
// site is generated, and the generator is given the same name.
void Generate(const QString& database, int ports)
{
    Require(ConnectThrough(Require(TRecordStore::Open(database.toStdString(), CreateModel()))));
    Require(Client->Add(TOrmUsers{.UName = "bench", .URole = "User"}));
    Require(GenerateSite(*Client, ports, "bench"));
    Disconnect();
}

// Gives the port.
std::string StartServer(QProcess& server, const QString& database)
{
    server.start(QCoreApplication::applicationDirPath() + "/ductora-server", {"--database", database, "--port", "0"});
    if (!server.waitForReadyRead())
        throw std::runtime_error("ductora-server did not start");
    // The port is what follows the last colon of the server's first line: one that ends in
    // ":40123" gives "40123".
    return server.readLine().trimmed().split(':').last().toStdString();
}

// Nobody is there to answer a message, and a figure measured on a failure would be wrong.
class TStopAtFailure : public QObject {
    // Sees a message box as it is shown, keeps the text of the first one that is not mere
    // information, and has the box accepted. The accept is queued, so that it runs after the box
    // has finished handling its show event.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(object) : nullptr) {
            if (box->icon() != QMessageBox::Information && Failure.isEmpty())
                Failure = box->text() + ' ' + box->informativeText();
            QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        }
        // The event is only watched, so the box still receives it.
        return false;
    }

public:
    QString Failure;
};

// Connects, opens the window on the site and runs the groups of figures one after another.
// Problems that the window reports in a message box do not throw by themselves; they end the
// benchmark at the next call of check.
void MeasureAll(const QString& keepFolder)
{
    // Declared before the window, so that it still answers messages while the window is being
    // destroyed.
    TStopAtFailure messages;
    qApp->installEventFilter(&messages);
    const auto check = [&] {
        if (!messages.Failure.isEmpty())
            throw std::runtime_error(messages.Failure.toStdString());
    };

    Require(ConnectToServer());
    CurrentUserID = 1;
    TDuctora_Main window;
    UserMayEdit = true; // whoever that user is; the benchmark writes nothing
    window.resize(1920, 1080);
    window.show();
    window.SelectSite(SiteID);
    // Stops before the first figure if opening the window or loading the site raised a message.
    check();

    MeasurePages(window);
    MeasurePatches(window);
    MeasureLabels(window, keepFolder);
    check();
    MeasureWorkbook(window, keepFolder);
    check();
    MeasureServer(SiteID);
}

void RunBenchmark(const QCommandLineParser& arguments)
{
    const QString keepFolder = arguments.isSet("keep") ? QDir(arguments.value("keep")).absolutePath() : QString();
    if (!keepFolder.isEmpty() && !QDir().mkpath(keepFolder))
        throw std::runtime_error("Cannot make " + keepFolder.toStdString());

    const QTemporaryDir folder;
    // Set before LoadSettings, so that the settings are looked for in the temporary folder. The
    // server and port follow the load, so that loaded values cannot replace them.
    SettingsFolder = folder.path() + '/';
    LoadSettings();
    Config->Server = "127.0.0.1";
    Config->Port = arguments.value("port").toStdString();

    QProcess server;
    // Declared after the process and the folder, so that it runs before either is destroyed: the
    // server is told to end and waited for while its database still exists, also when a figure
    // throws.
    const auto stopServer = qScopeGuard([&] {
        server.terminate();
        server.waitForFinished();
    });
    if (!arguments.isSet("port")) {
        // In a process of its own, so that its memory is not counted as the client's.
        const QString database = folder.filePath("bench.db");
        Run(QCoreApplication::applicationFilePath(), {"--generate", database, "--ports", arguments.value("ports")});
        const QString dump = Format("SELECT * FROM Port WHERE SiteID=%d ORDER BY NodeID, SubShelf, PortNo", SiteID);
        // Dumps the site's ports as JSON with the sqlite3 tool, as a yardstick for the other
        // figures. It runs before the server is started on the same database, and its time
        // includes starting the tool.
        Measure("reference_ms", [&] { Run("sqlite3", {"-json", database, dump}); });
        Config->Port = StartServer(server, database);
    }
    MeasureAll(keepFolder);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, since Qt chooses its platform plugin while that is
    // constructed.
    UseOffscreenPlatform();
    const TApplication application(argc, argv);

    QCommandLineParser arguments;
    arguments.addHelpOption();
    arguments.addOptions({
        {"ports", "The size of the generated site (100000).", "N", "100000"},
        {"port", "Use site 1 of the server on this loopback port.", "N"},
        {"keep", "Leave the exported workbooks and the labels in this folder.", "DIR"},
        {"generate", "Only write the generated site into this database.", "FILE"},
    });
    arguments.process(application);

    try {
        // toInt gives 0 for text that is not a number, so "abc" is refused like 0 or -5. Without
        // --ports the default of 100000 passes.
        if (arguments.value("ports").toInt() < 1)
            throw std::runtime_error("--ports needs a number");
        if (arguments.isSet("generate"))
            Generate(arguments.value("generate"), arguments.value("ports").toInt());
        else
            RunBenchmark(arguments);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "ductora-bench: {}\n", error.what());
        return 1;
    }
}
