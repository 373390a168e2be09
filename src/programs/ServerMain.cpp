// ductora-server: shares one local record store with several clients.

#include "model/Connection.h"
#include "platform/os/Os.h"
#include "server/HttpServer.h"
#include "server/RecordStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <iostream>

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
    });
    arguments.process(application);

    bool isPort = false;
    const int port = arguments.value("port").toUShort(&isPort);
    const std::string address = arguments.value("listen").toStdString();
    if (arguments.value("database").isEmpty() || !isPort || !arguments.positionalArguments().isEmpty())
        return Fail("usage: ductora-server --database FILE [--port 12121] [--listen 127.0.0.1]");

    const QString file = QFileInfo(arguments.value("database")).absoluteFilePath();
    const auto store = TRecordStore::Open(file.toStdString(), CreateModel());
    if (!store)
        return Fail(store.Failure().Message);
    const auto server = THttpServer::Start(**store, address, port);
    if (!server)
        return Fail(server.Failure().Message);

    std::cout << "Listening on " << address << ':' << (*server)->Port() << std::endl;
    WaitForStopRequest();
    return 0;
}
