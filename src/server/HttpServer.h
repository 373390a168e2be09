// Puts a transport, in practice the record store, on HTTP. A few threads watch all connections, and a few others
// carry out the requests that have arrived whole. A request from a web page is refused.
#pragma once

#include "platform/rest/Transport.h"
#include "server/MemoryBudget.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

struct THttpLimits {
    TMemoryBudget* Memory = nullptr; // what request bodies and answers take from; none bounds only each request
    // For a request to arrive whole, counted from the opening of its connection or from the answer before it. Also
    // how long a connection may stay idle.
    std::chrono::milliseconds Arrival{60'000};
    unsigned Connections = 4000;
};

class THttpServer {
public:
    // Port 0 takes a free one.
    static TResult<std::unique_ptr<THttpServer>> Start(ITransport& handler, const std::string& address, int port,
                                                       const THttpLimits& limits = {});

    // Waits for the requests that are being carried out; those that wait for their turn are dropped.
    ~THttpServer();

    int Port() const;

private:
    friend struct THttpCallbacks;
    struct TExchange;

    THttpServer(ITransport& handler, const THttpLimits& limits);

    // False when the server is stopping.
    bool Carry(TExchange& exchange, MHD_Connection* connection);
    void Work();
    void DropLateArrivals();
    void Arriving(MHD_Connection* connection, bool arriving);

    ITransport& FHandler;
    const THttpLimits FLimits;
    std::unique_ptr<MHD_Daemon, void (*)(MHD_Daemon*)> FDaemon{nullptr, nullptr};

    std::mutex FMutex;
    std::condition_variable FStopped;
    bool FStopping = false;
    std::deque<std::pair<TExchange*, MHD_Connection*>> FArrived;
    std::vector<std::condition_variable*> FIdleWorkers;
    // The connections whose request has not arrived whole, with the time by which it must.
    std::map<MHD_Connection*, std::chrono::steady_clock::time_point> FArriving;
    std::vector<std::thread> FThreads;
};
