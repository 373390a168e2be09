// ductora-server: shares one local record store with several clients.

#include "model/Connection.h"
#include "platform/os/Os.h"
#include "server/Database.h"
#include "server/HttpServer.h"
#include "server/RecordStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <iostream>

// What request bodies and answers may hold at once, beside SQLite's own memory. One request may hold 256 MB.
static constexpr size_t MostHeldBytes = size_t(1) << 30;
static constexpr int MostConnections = 4000;
static constexpr int OtherFiles = 100; // the database and its journals, the threads' signalling, the listening socket

// Gives the exit status, so that main can report and leave in one statement.
static int Fail(const std::string& message)
{
    std::cerr << "ductora-server: " << message << '\n';
    return 1;
}

int main(int argc, char** argv)
{
    HoldStopRequests();
    KeepFreedMemory();
    const QCoreApplication application(argc, argv);

    QCommandLineParser arguments;
    arguments.setApplicationDescription("Serves a Ductora database over HTTP, without authentication or encryption.");
    arguments.addHelpOption();
    arguments.addOptions({
        {"database", "The database; a missing one is made with empty tables.", "FILE"},
        {"port", "The port to listen on (12121); 0 takes a free one.", "PORT", DefaultPort},
        {"listen", "The address to listen on (127.0.0.1).", "ADDRESS", "127.0.0.1"},
        {"backup",
         "Serves nothing, but copies the database, also while it is being served, into COPY, which only its "
         "owner may read.",
         "COPY"},
    });
    // Ends the process itself for --help or an unknown option.
    arguments.process(application);

    bool isPort = false;
    // Clears isPort for whatever is not a number from 0 to 65535, such as "abc" or "70000".
    const int port = arguments.value("port").toUShort(&isPort);
    const std::string address = arguments.value("listen").toStdString();
    if (arguments.value("database").isEmpty() || !isPort || !arguments.positionalArguments().isEmpty())
        return Fail("usage: ductora-server --database FILE [--port 12121] [--listen 127.0.0.1] [--backup COPY]");

    const QString file = QFileInfo(arguments.value("database")).absoluteFilePath();
    if (arguments.isSet("backup")) {
        try {
            BackUpDatabase(file.toStdString(), arguments.value("backup").toStdString());
        } catch (const TStoreError& failure) {
            return Fail(failure.what());
        }
        std::cout << "Copied " << file.toStdString() << " into " << arguments.value("backup").toStdString()
                  << std::endl;
        return 0;
    }

    // Declared before the store and the server, which both hold a pointer to it. Locals go in
    // reverse order, so the server ends first, then the store, then the budget.
    TMemoryBudget memory(MostHeldBytes);
    const auto store = TRecordStore::Open(file.toStdString(), CreateModel(), {.Memory = &memory});
    if (!store)
        return Fail(store.Failure().Message);
    // Asks for 4100 files and keeps 100 back. If 1024 are granted, 924 connections remain; if 100
    // or fewer are, none does, and the check below refuses to start.
    const int connections = std::min(MostConnections, RaiseOpenFileLimit(MostConnections + OtherFiles) - OtherFiles);
    if (connections < 1)
        return Fail("The system lets this process open too few files.");
    const auto server =
        THttpServer::Start(**store, address, port, {.Memory = &memory, .Connections = unsigned(connections)});
    if (!server)
        return Fail(server.Failure().Message);

    // The port is asked of the server, because with --port 0 it is known only after the start.
    // std::endl flushes the line, so that a program reading it through a pipe gets it while the
    // server runs.
    std::cout << "Listening on " << address << ':' << (*server)->Port() << std::endl;
    WaitForStopRequest();
    (*store)->StopReads(); // then the server need not wait for them
    return 0;
}
