// Puts a transport, in practice the record store, on HTTP. A few threads watch all connections, and a few others
// carry out the requests that have arrived whole. A request from a web page is refused.
//
// No client can keep the others waiting. A worker gets a request only once what it waits for is free: a write waits
// for the writer alone. The free writer, or a free reader, goes to the waiting address that has used it least of late
// (its time on it, forgotten over a few seconds), so that a small request passes another address's large ones; within
// an address, to the request that came first. A newcomer counts as having used each a little, as long as a small read,
// so that newcomers pass no colleague whose requests are small. The last free reader goes only to an address that has
// no read under way and has used the readers no more than that of late, and only for a read that arrived when it had
// used little more, so that one is left for the others. No address holds more than a quarter of the connections or the
// memory. A read whose client hangs up is stopped.
#pragma once

#include "platform/rest/MemoryBudget.h"
#include "platform/rest/Transport.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;
struct sockaddr;

// What the server shares its resources out by: a client's address without its port, so that all connections of one
// machine count together. For IPv6, its network (the first 64 bits), since a machine may take any address of it.
std::string ClientNetwork(const sockaddr* address);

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

    // Takes no new connection, and answers every request: those under way when they end, those that wait for their
    // turn and any that arrives on a connection already open with a refusal. Waits a little for such requests, and up
    // to 10 s for a client that does not take its answer.
    ~THttpServer();

    int Port() const;

private:
    friend struct THttpCallbacks;
    struct TClient;
    struct TExchange;

    THttpServer(ITransport& handler, const THttpLimits& limits);

    // Whether a new connection from there is taken: not past the server's limit, nor past its address's share.
    bool Admits(const sockaddr* address);
    void Connected(MHD_Connection* connection, void** context, bool connected);
    bool IsStopping();
    // False when the server is stopping.
    bool Carry(TExchange& exchange);
    bool CanRun(const TExchange& exchange, std::chrono::steady_clock::time_point now) const;
    std::optional<std::chrono::steady_clock::time_point> LastReaderDue() const;
    // The next that a worker may carry out, or the end.
    std::deque<TExchange*>::iterator Next();
    void WakeWorker();
    void Work();
    // Takes what the exchange waits for, or gives it back.
    void Hold(TExchange& exchange, bool held);
    void CarryOut(TExchange& exchange);
    void Watch();
    void Arriving(MHD_Connection* connection, bool arriving);
    void Ended();

    ITransport& FHandler;
    const THttpLimits FLimits;
    std::unique_ptr<MHD_Daemon, void (*)(MHD_Daemon*)> FDaemon{nullptr, nullptr};

    std::mutex FMutex;
    std::condition_variable FStopped;
    std::condition_variable FAllEnded;
    bool FStopping = false;
    std::deque<TExchange*> FArrived;
    std::vector<TExchange*> FRunning;
    int FReading = 0;
    bool FWriting = false;
    int FBegun = 0; // requests whose headers have arrived, and whose answer has not been sent
    std::chrono::steady_clock::time_point FLastEnded{}; // the answer to a request was sent, or the stop began
    std::vector<std::condition_variable*> FIdleWorkers;
    unsigned FConnections = 0;
    // By ClientNetwork. An address is kept while it has connections, and then until it has used no more than a newcomer
    // counts as having used, so that one which connects anew for each request does not come back as less.
    std::map<std::string, std::shared_ptr<TClient>> FClients;
    // Of the connections taken, how many libmicrohttpd has not yet said have started, by ClientNetwork.
    std::map<std::string, unsigned> FStarting;
    // The connections whose request has not arrived whole, with the time by which it must.
    std::map<MHD_Connection*, std::chrono::steady_clock::time_point> FArriving;
    std::vector<std::thread> FThreads;
};
