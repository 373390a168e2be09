// Puts a transport, in practice the record store, on HTTP. Each connection has a thread of its own.
// A request from a web page is refused.
#pragma once

#include "platform/rest/Transport.h"

#include <memory>

struct MHD_Daemon;

class THttpServer {
public:
    // Port 0 takes a free one. Destroying the server waits for the requests that are under way.
    static TResult<std::unique_ptr<THttpServer>> Start(ITransport& handler, const std::string& address, int port);

    int Port() const;

private:
    explicit THttpServer(MHD_Daemon* daemon);

    std::unique_ptr<MHD_Daemon, void (*)(MHD_Daemon*)> FDaemon;
};
