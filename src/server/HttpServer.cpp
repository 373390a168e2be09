#include "server/HttpServer.h"

#include <fmt/format.h>
#include <microhttpd.h>
#define ZLIB_CONST
#include <zlib.h>

#ifndef _WIN32 // there microhttpd.h brings in Winsock, which has the same functions
#include <netdb.h>
#include <poll.h>
#endif

#ifdef _WIN32
constexpr int BothWays = SD_BOTH;
#else
#include <sys/socket.h>
constexpr int BothWays = SHUT_RDWR;
#endif
#ifdef __linux__
#include <linux/filter.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr size_t LargestRequest = size_t(256) << 20;
constexpr size_t SmallestPacked = 4096;
constexpr unsigned Watchers = 2; // threads that watch the connections
// libmicrohttpd stops taking connections at its own limit and leaves those past it waiting in the system's queue. Its
// limit is set a little above the server's, which refuses the rest at once.
constexpr unsigned SpareConnections = 4 * Watchers;
constexpr int Writers = 1; // the transport writes one request after another
constexpr auto HangUpCheck = std::chrono::milliseconds(250);
constexpr auto LongestLastAnswer = std::chrono::seconds(10); // for a client that does not take its answer when stopping
// When stopping, how long a connection that is open may still send a request, which is answered with a refusal.
constexpr auto LastRequests = std::chrono::seconds(1);
// When stopping, how long a connection that the system has begun to make may take to be made.
constexpr auto LongestHandshake = std::chrono::milliseconds(20);
// Over how long an address's time on the readers or the writer is forgotten: for a few seconds it is not served before
// an address that had less.
constexpr double UseForgotten = 2.0; // seconds
// What an address counts as having used of each before it first does, about a small read's time: not nothing, so that
// a colleague whose requests are small passes the first requests of newcomers, however many come, while newcomers
// still pass those who have used much. An address that has used no more is forgotten, since it comes back as no less.
// It is also how little of late an address must have used to take the last free reader.
constexpr double NewcomerUse = 0.05; // seconds
// How little an address must have used when its read arrived for that read to take the last free reader, once the
// address has used no more than a newcomer: a colleague's reads one after another, or a load of a few hundred ms, but
// no more. An address whose long reads wait has used little while they waited, but they are no smaller for that.
constexpr double SmallUse = 0.5; // seconds

// Of the connections and the memory, one client address may hold a quarter.
constexpr unsigned AddressShare = 4;

// None when the share that holds the text cannot hold the packed text too. It takes that memory as the packed text
// grows: deflate's bound is a little more than the text, and a whole table packs to a tenth of it or less.
std::optional<std::string> Gzipped(const std::string& text, TMemoryShare& held)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string packed;
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = uInt(text.size());
    int status = Z_OK;
    while (status == Z_OK) {
        const size_t grown = packed.empty() ? text.size() / 16 + SmallestPacked : 2 * packed.size();
        if (!held.Resize(text.capacity() + grown))
            break;
        packed.resize(grown);
        stream.next_out = reinterpret_cast<Bytef*>(packed.data() + stream.total_out);
        stream.avail_out = uInt(grown - stream.total_out);
        status = deflate(&stream, Z_FINISH);
    }
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? std::optional(std::move(packed)) : std::nullopt;
}

// The reason has nothing to escape.
TAnswer Refusal(int status, const char* reason)
{
    return {status, fmt::format(R"({{"errorCode":{},"errorText":"{}"}})", status, reason)};
}

TAnswer Stopping()
{
    return Refusal(503, TStoppingError().what());
}

#ifdef _WIN32
constexpr short ClosedByClient = POLLHUP;
#else
constexpr short ClosedByClient = POLLRDHUP;
#endif

// Those sockets whose client has hung up.
std::vector<size_t> HungUp(std::vector<pollfd>& sockets)
{
#ifdef _WIN32
    WSAPoll(sockets.data(), ULONG(sockets.size()), 0);
#else
    poll(sockets.data(), nfds_t(sockets.size()), 0);
#endif
    std::vector<size_t> hungUp;
    for (size_t socket = 0; socket < sockets.size(); ++socket) {
        if (sockets[socket].revents & (ClosedByClient | POLLHUP | POLLERR))
            hungUp.push_back(socket);
    }
    return hungUp;
}

// Has the system drop the first packet of each new connection, a SYN without an ACK, so that it makes no new one: its
// client sends it again a second later, and is refused once the server has ended. The connections that the system has
// made, or begun to make, libmicrohttpd takes as ever, so that a request sent on one is answered too. Elsewhere the
// server takes new connections until it ends, and refuses their requests.
void RefuseNewConnections([[maybe_unused]] MHD_Daemon* daemon)
{
#ifdef __linux__
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_B | BPF_ABS, 13), // the TCP header's flags
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, 0x12),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0x02, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0),          // dropped
        BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFF), // kept whole
    };
    const sock_fprog program{std::size(code), code};
    const MHD_socket listening = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_LISTEN_FD)->listen_fd;
    setsockopt(listening, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program);
#endif
}

} // namespace

std::string ClientNetwork(const sockaddr* address)
{
    if (address->sa_family == AF_INET6) {
        const auto& bytes = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        const auto* first = reinterpret_cast<const char*>(&bytes);
        if (IN6_IS_ADDR_V4MAPPED(&bytes)) // an IPv4 client of a server that listens on both
            return {first + 12, 4};
        return {first, 8};
    }
    const auto& bytes = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    return {reinterpret_cast<const char*>(&bytes), sizeof bytes};
}

// An address's time on the readers, or on the writer, in seconds and forgotten exponentially. What it holds counts as
// it goes, so that long reads under way count as much as those that have ended.
struct TUse {
    int Holding = 0;
    double Seconds = NewcomerUse; // at Since
    // None until it first holds: a newcomer's use is not forgotten while it waits, or it would pass a colleague again.
    std::optional<std::chrono::steady_clock::time_point> Since;

    double At(std::chrono::steady_clock::time_point now) const
    {
        if (!Since)
            return Seconds;
        const double kept = std::exp(-std::chrono::duration<double>(now - *Since).count() / UseForgotten);
        return Seconds * kept + Holding * UseForgotten * (1 - kept);
    }

    void Hold(int more, std::chrono::steady_clock::time_point now)
    {
        Seconds = At(now);
        Since = now;
        Holding += more;
    }

    // Whether it holds none and has used no more than a newcomer of late.
    bool IsLittle(std::chrono::steady_clock::time_point now) const { return Holding == 0 && At(now) <= NewcomerUse; }

    // When it will be little, holding none until then: a millisecond later, so that it surely is by then. None for a
    // newcomer, which is little already.
    std::optional<std::chrono::steady_clock::time_point> LittleFrom() const
    {
        if (!Since)
            return std::nullopt;
        const double wait = UseForgotten * std::log(Seconds / NewcomerUse);
        return *Since + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(wait) + std::chrono::milliseconds(1));
    }
};

// What one client address holds, under the server's mutex but for its memory.
struct THttpServer::TClient {
    explicit TClient(size_t memory) : Memory(memory) {}

    TMemoryBudget Memory;
    unsigned Connections = 0;
    TUse Readers, Writer;
};

// Lives from a request's headers until its answer has been sent.
struct THttpServer::TExchange {
    MHD_Connection* Connection;
    TRequest Request;
    std::shared_ptr<TClient> Client;
    TMemoryShare Held;    // by the body, and then by the answer
    size_t Expected = 0;  // the body's announced length
    bool TooMuch = false; // the body would pass the server's or the client's budget, and is not kept
    bool AcceptsGzip = false;
    TWait Waits = TWait::Writer;
    bool Small = false; // its address had used no more than SmallUse when it arrived
    bool Taken = false; // to be answered: handed to a worker, or answered at once
    std::atomic<bool> Abandoned = false;
    std::optional<TAnswer> Answer;
    bool Packed = false;
};

// libmicrohttpd's callbacks. It calls them from the threads that watch the connections, never two at a time for one.
struct THttpCallbacks {
    using TExchange = THttpServer::TExchange;

    static MHD_Result Respond(THttpServer& server, TExchange& exchange, TAnswer& answer)
    {
        MHD_Response* response =
            MHD_create_response_from_buffer(answer.Body.size(), answer.Body.data(), MHD_RESPMEM_PERSISTENT);
        if (!response)
            return MHD_NO;
        MHD_add_response_header(response, "Content-Type", "application/json");
        if (exchange.Packed)
            MHD_add_response_header(response, "Content-Encoding", "gzip");
        if (!answer.Location.empty())
            MHD_add_response_header(response, "Location", answer.Location.c_str());
        if (const std::scoped_lock lock(server.FMutex); server.FStopping)
            MHD_add_response_header(response, "Connection", "close");
        const MHD_Result queued = MHD_queue_response(exchange.Connection, unsigned(answer.Status), response);
        MHD_destroy_response(response);
        return queued;
    }

    // Answers at once, on this thread.
    static MHD_Result Answer(THttpServer& server, TExchange& exchange, TAnswer answer)
    {
        exchange.Taken = true;
        return Respond(server, exchange, exchange.Answer.emplace(std::move(answer)));
    }

    // Takes the body's bytes as they arrive. Only bytes that have come count against a budget: a length that is only
    // announced holds up no other request.
    static MHD_Result Receive(TExchange& exchange, const char* data, size_t size)
    {
        std::string& body = exchange.Request.Body;
        if (exchange.TooMuch)
            return MHD_YES;
        const size_t needed = body.size() + size;
        if (needed > LargestRequest)
            return MHD_NO;
        if (needed > body.capacity()) {
            // Doubles, but past the announced length only when that was false.
            const size_t bound = exchange.Expected >= needed ? exchange.Expected : LargestRequest;
            const size_t grown = std::max(needed, std::min(2 * body.capacity(), bound));
            if (!exchange.Held.Resize(grown)) {
                exchange.TooMuch = true;
                std::string().swap(body);
                exchange.Held.Resize(0);
                return MHD_YES;
            }
            body.reserve(grown);
        }
        body.append(data, size);
        return MHD_YES;
    }

    // Called once for the headers, once for each piece of the body, once more at its end, and again when a worker has
    // answered. MHD_NO hangs up.
    static MHD_Result Serve(void* data, MHD_Connection* connection, const char* path, const char* method, const char*,
                            const char* piece, size_t* size, void** state) noexcept
    {
        auto& server = *static_cast<THttpServer*>(data);
        auto* exchange = static_cast<TExchange*>(*state);
        try {
            if (!exchange) {
                const auto& client = *static_cast<std::shared_ptr<THttpServer::TClient>*>(
                    MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
                TMemoryBudget* within = server.FLimits.Memory ? &client->Memory : nullptr;
                *state = exchange =
                    new TExchange{connection, {method, path}, client, TMemoryShare(server.FLimits.Memory, within)};
                {
                    const std::scoped_lock lock(server.FMutex);
                    ++server.FBegun;
                }
                const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
                exchange->Expected = length ? std::strtoull(length, nullptr, 10) : 0;
                const char* accepted = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Encoding");
                exchange->AcceptsGzip = accepted && std::strstr(accepted, "gzip");
                return exchange->Expected > LargestRequest ? MHD_NO : MHD_YES;
            }
            if (*size > 0) {
                const MHD_Result received = Receive(*exchange, piece, *size);
                *size = 0;
                return received;
            }
            if (exchange->Answer)
                return Respond(server, *exchange, *exchange->Answer);
            if (exchange->Taken)
                return MHD_NO; // resumed unanswered: the client has gone, or the write's outcome is unknown
            server.Arriving(connection, false);
            // Any web page can have its visitor's browser send a request, to loopback too. The browser then adds this
            // header.
            if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Origin"))
                return Answer(server, *exchange, Refusal(403, "Web pages are not served"));
            // Once the server is stopping, every request that arrives whole is refused, also one that would wait for
            // nothing. A write is then known not to have been stored.
            if (server.IsStopping())
                return Answer(server, *exchange, Stopping());
            if (exchange->TooMuch)
                return Answer(server, *exchange, Refusal(503, TBusyError().what()));
            exchange->Waits = server.FHandler.Waits(exchange->Request);
            if (exchange->Waits == TWait::Nothing) {
                TResult<TAnswer> answer = server.FHandler.Exchange(exchange->Request);
                return answer ? Answer(server, *exchange, std::move(*answer)) : MHD_NO;
            }
            return server.Carry(*exchange) ? MHD_YES : Answer(server, *exchange, Stopping());
        } catch (const std::bad_alloc&) {
            return MHD_NO;
        }
    }

    static void Forget(void* server, MHD_Connection* connection, void** state, MHD_RequestTerminationCode code)
    {
        const std::unique_ptr<TExchange> exchange(static_cast<TExchange*>(std::exchange(*state, nullptr)));
        auto& self = *static_cast<THttpServer*>(server);
        if (exchange)
            self.Ended();
        if (code == MHD_REQUEST_TERMINATED_COMPLETED_OK) // the connection stays open for the next request
            self.Arriving(connection, true);
    }

    static void Notify(void* server, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code)
    {
        static_cast<THttpServer*>(server)->Connected(connection, context, code == MHD_CONNECTION_NOTIFY_STARTED);
    }

    static MHD_Result Admit(void* server, const sockaddr* address, socklen_t)
    {
        return static_cast<THttpServer*>(server)->Admits(address) ? MHD_YES : MHD_NO;
    }
};

TResult<std::unique_ptr<THttpServer>> THttpServer::Start(ITransport& handler, const std::string& address, int port,
                                                         const THttpLimits& limits)
{
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0)
        return Refused(fmt::format("\"{}\" is not an address to listen on.", address));

    std::unique_ptr<THttpServer> server(new THttpServer(handler, limits));
    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    if (found->ai_family == AF_INET6)
        flags |= MHD_USE_IPv6;
    const auto idleSeconds = unsigned(std::chrono::ceil<std::chrono::seconds>(limits.Arrival).count());
    MHD_Daemon* daemon =
        MHD_start_daemon(flags, std::uint16_t(port), THttpCallbacks::Admit, server.get(), THttpCallbacks::Serve,
                         server.get(), MHD_OPTION_SOCK_ADDR, found->ai_addr, MHD_OPTION_NOTIFY_COMPLETED,
                         THttpCallbacks::Forget, server.get(), MHD_OPTION_NOTIFY_CONNECTION, THttpCallbacks::Notify,
                         server.get(), MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_CONNECTION_LIMIT,
                         limits.Connections + SpareConnections, MHD_OPTION_THREAD_POOL_SIZE, Watchers, MHD_OPTION_END);
    freeaddrinfo(found);
    if (!daemon)
        return Refused(fmt::format("Cannot listen on {}:{}. Is the port in use?", address, port));
    server->FDaemon = {daemon, MHD_stop_daemon};
    for (int worker = 0; worker < handler.Readers() + Writers; ++worker)
        server->FThreads.emplace_back(&THttpServer::Work, server.get());
    server->FThreads.emplace_back(&THttpServer::Watch, server.get());
    return server;
}

THttpServer::THttpServer(ITransport& handler, const THttpLimits& limits) : FHandler(handler), FLimits(limits) {}

THttpServer::~THttpServer()
{
    if (!FDaemon) // it never started
        return;
    std::deque<TExchange*> waiting;
    {
        const std::scoped_lock lock(FMutex);
        FStopping = true;
        FLastEnded = std::chrono::steady_clock::now();
        waiting.swap(FArrived);
        for (std::condition_variable* worker : FIdleWorkers)
            worker->notify_one();
    }
    FStopped.notify_all();
    RefuseNewConnections(FDaemon.get());
    const auto made = std::chrono::steady_clock::now() + LongestHandshake; // those that the system was making
    for (TExchange* exchange : waiting) {
        exchange->Answer = Stopping();
        MHD_resume_connection(exchange->Connection);
    }
    for (std::thread& thread : FThreads)
        thread.join();
    {
        // Until every connection made has started and every request begun has been answered, and while connections
        // are open, a second longer for a request on one of them.
        std::unique_lock lock(FMutex);
        const auto latest = std::chrono::steady_clock::now() + LongestLastAnswer;
        const auto until = [&] {
            if (FBegun > 0 || !FStarting.empty())
                return latest;
            return FConnections > 0 ? std::max(made, std::min(latest, FLastEnded + LastRequests)) : made;
        };
        while (std::chrono::steady_clock::now() < until())
            FAllEnded.wait_until(lock, until());
    }
    FDaemon.reset(); // after every connection has been resumed, as libmicrohttpd requires
}

int THttpServer::Port() const
{
    return MHD_get_daemon_info(FDaemon.get(), MHD_DAEMON_INFO_BIND_PORT)->port;
}

// Those taken that have not yet started count too: the threads that watch the connections take them side by side.
bool THttpServer::Admits(const sockaddr* address)
{
    const std::scoped_lock lock(FMutex);
    const std::string network = ClientNetwork(address);
    const auto known = FClients.find(network);
    const std::shared_ptr<TClient> client = known == FClients.end() ? nullptr : known->second;
    const auto startingThere = FStarting.find(network);
    const unsigned there =
        (client ? client->Connections : 0) + (startingThere == FStarting.end() ? 0 : startingThere->second);
    unsigned starting = 0;
    for (const auto& [_, count] : FStarting)
        starting += count;
    if (FConnections + starting >= FLimits.Connections || there >= std::max(1u, FLimits.Connections / AddressShare))
        return false;
    ++FStarting[network];
    return true;
}

// Each connection holds its address's share, from its start to its end.
void THttpServer::Connected(MHD_Connection* connection, void** context, bool connected)
{
    Arriving(connection, connected);
    const std::scoped_lock lock(FMutex);
    if (!connected) {
        const std::unique_ptr<std::shared_ptr<TClient>> client(static_cast<std::shared_ptr<TClient>*>(*context));
        --(*client)->Connections;
        --FConnections;
        FAllEnded.notify_all();
        return;
    }
    const std::string network =
        ClientNetwork(MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr);
    if (const auto starting = FStarting.find(network); starting != FStarting.end() && --starting->second == 0)
        FStarting.erase(starting);
    std::shared_ptr<TClient>& client = FClients[network];
    if (!client)
        client = std::make_shared<TClient>(FLimits.Memory ? FLimits.Memory->Size() / AddressShare : 0);
    ++client->Connections;
    ++FConnections;
    *context = new std::shared_ptr<TClient>(client);
    FAllEnded.notify_all();
}

bool THttpServer::IsStopping()
{
    const std::scoped_lock lock(FMutex);
    return FStopping;
}

bool THttpServer::Carry(TExchange& exchange)
{
    const std::scoped_lock lock(FMutex);
    if (FStopping)
        return false;
    exchange.Taken = true;
    MHD_suspend_connection(exchange.Connection);
    FArrived.push_back(&exchange);
    const auto now = std::chrono::steady_clock::now();
    exchange.Small = exchange.Client->Readers.At(now) <= SmallUse;
    // One that waits for the last reader is woken when it may take it.
    if (CanRun(exchange, now) || LastReaderDue())
        WakeWorker();
    return true;
}

// A write waits for the writer alone. Reads may run for long, and those of a few addresses could take every reader:
// the last goes only to a small read of an address that has none under way and has used the readers little of late,
// so that one is left for the others, and not taken by an address whose long reads have just ended or have waited.
bool THttpServer::CanRun(const TExchange& exchange, std::chrono::steady_clock::time_point now) const
{
    if (exchange.Waits != TWait::Reader)
        return !FWriting;
    const int readers = FHandler.Readers();
    return FReading < readers - 1 || (FReading < readers && exchange.Small && exchange.Client->Readers.IsLittle(now));
}

// Of the reads that wait only for the last reader, the time when the first of them may take it, as its address's use
// is forgotten. Nothing else happens then to wake a worker.
std::optional<std::chrono::steady_clock::time_point> THttpServer::LastReaderDue() const
{
    std::optional<std::chrono::steady_clock::time_point> due;
    if (FReading != FHandler.Readers() - 1)
        return due;
    for (const TExchange* exchange : FArrived) {
        const TUse& use = exchange->Client->Readers;
        if (exchange->Waits != TWait::Reader || !exchange->Small || use.Holding > 0)
            continue;
        if (const auto from = use.LittleFrom())
            due = std::min(due.value_or(std::chrono::steady_clock::time_point::max()), *from);
    }
    return due;
}

// Writes and reads wait for different things, so a write may as well go first. Of each, a request of the address that
// has used the writer, or the readers, least of late; of those, the one that came first. A newcomer counts as having
// used a little. So an address whose requests are small passes those whose requests are large, however many they
// queue, and however many newcomers come.
std::deque<THttpServer::TExchange*>::iterator THttpServer::Next()
{
    const auto now = std::chrono::steady_clock::now();
    const auto turn = [&](const TExchange* exchange) {
        const bool reads = exchange->Waits == TWait::Reader;
        return std::pair(reads, (reads ? exchange->Client->Readers : exchange->Client->Writer).At(now));
    };
    auto next = FArrived.end();
    std::pair<bool, double> nextTurn;
    for (auto exchange = FArrived.begin(); exchange != FArrived.end(); ++exchange) {
        if (!CanRun(**exchange, now))
            continue;
        if (const auto its = turn(*exchange); next == FArrived.end() || its < nextTurn) {
            next = exchange;
            nextTurn = its;
        }
    }
    return next;
}

// The worker that became idle last: what it touched is still in its processor's caches.
void THttpServer::WakeWorker()
{
    if (!FIdleWorkers.empty()) {
        FIdleWorkers.back()->notify_one();
        FIdleWorkers.pop_back();
    }
}

void THttpServer::Work()
{
    std::condition_variable woken;
    std::unique_lock lock(FMutex);
    for (;;) {
        auto next = FArrived.end();
        while (!FStopping && (next = Next()) == FArrived.end()) {
            FIdleWorkers.push_back(&woken);
            if (const auto due = LastReaderDue())
                woken.wait_until(lock, *due);
            else
                woken.wait(lock);
            std::erase(FIdleWorkers, &woken); // when woken by chance
        }
        if (FStopping)
            return;
        TExchange& exchange = **next;
        FArrived.erase(next);
        Hold(exchange, true);
        if (Next() != FArrived.end())
            WakeWorker();
        lock.unlock();

        CarryOut(exchange);

        lock.lock();
        Hold(exchange, false);
        lock.unlock();
        MHD_resume_connection(exchange.Connection); // unanswered, it is closed; either way the exchange may then end
        lock.lock();
    }
}

void THttpServer::Hold(TExchange& exchange, bool held)
{
    const int more = held ? 1 : -1;
    if (exchange.Waits == TWait::Reader) {
        exchange.Client->Readers.Hold(more, std::chrono::steady_clock::now());
        FReading += more;
    } else {
        exchange.Client->Writer.Hold(more, std::chrono::steady_clock::now());
        FWriting = held;
    }
    if (held)
        FRunning.push_back(&exchange);
    else
        std::erase(FRunning, &exchange);
}

void THttpServer::CarryOut(TExchange& exchange)
{
    // Only a read may be refused once it has been carried out. A refused write would be taken for one that was not
    // stored, and sent again.
    const bool reads = exchange.Waits == TWait::Reader;
    try {
        exchange.Request.Held = &exchange.Held;
        exchange.Request.Abandoned = &exchange.Abandoned;
        TResult<TAnswer> answer = FHandler.Exchange(exchange.Request);
        std::string().swap(exchange.Request.Body);
        if (!answer)
            return;
        // It is held until its client has taken it, and a text grown by doubling may have as much again unused.
        const auto shrink = [](std::string& text) {
            if (text.capacity() > text.size() / 4 * 5)
                text.shrink_to_fit();
        };
        shrink(answer->Body);
        if (!exchange.Held.Resize(answer->Body.capacity()) && reads)
            throw TBusyError();
        // Here rather than on a thread that watches connections, which would keep them waiting.
        if (exchange.AcceptsGzip && answer->Body.size() >= SmallestPacked) {
            if (std::optional<std::string> packed = Gzipped(answer->Body, exchange.Held)) {
                shrink(*packed);
                answer->Body.swap(*packed);
                exchange.Packed = true;
            }
        }
        exchange.Held.Resize(answer->Body.capacity()); // shrinks
        exchange.Answer = std::move(*answer);
    } catch (const std::exception&) { // TBusyError, or std::bad_alloc
        if (reads)
            exchange.Answer = Refusal(503, TBusyError().what());
    }
}

void THttpServer::Arriving(MHD_Connection* connection, bool arriving)
{
    const std::scoped_lock lock(FMutex);
    if (arriving)
        FArriving.insert_or_assign(connection, std::chrono::steady_clock::now() + FLimits.Arrival);
    else
        FArriving.erase(connection);
}

void THttpServer::Ended()
{
    {
        const std::scoped_lock lock(FMutex);
        --FBegun;
        FLastEnded = std::chrono::steady_clock::now();
    }
    FAllEnded.notify_all();
}

// libmicrohttpd can only drop a connection that stays silent. One that sends a byte now and then is shut here, and
// libmicrohttpd then closes it as one that the client has closed. Nor does it notice a client that hangs up while its
// request waits or is carried out: such a request is dropped, and a read stopped.
void THttpServer::Watch()
{
    const auto SocketOf = [](const TExchange* exchange) {
        const auto* info = MHD_get_connection_info(exchange->Connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        return pollfd{info->connect_fd, ClosedByClient, 0};
    };
    std::unique_lock lock(FMutex);
    while (!FStopped.wait_for(lock, std::min<std::chrono::milliseconds>(FLimits.Arrival / 4, HangUpCheck),
                              [&] { return FStopping; })) {
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(FArriving, [&](const auto& arriving) {
            const auto& [connection, deadline] = arriving;
            if (deadline > now)
                return false;
            shutdown(MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd, BothWays);
            return true;
        });
        std::erase_if(FClients, [&](const auto& client) {
            const TClient& held = *client.second;
            return client.second.use_count() == 1 && held.Readers.At(now) <= NewcomerUse &&
                   held.Writer.At(now) <= NewcomerUse;
        });

        std::vector<TExchange*> watched(FRunning);
        watched.insert(watched.end(), FArrived.begin(), FArrived.end());
        std::vector<pollfd> sockets(watched.size());
        std::ranges::transform(watched, sockets.begin(), SocketOf);
        std::vector<TExchange*> dropped;
        for (const size_t hungUp : HungUp(sockets)) {
            TExchange* exchange = watched[hungUp];
            exchange->Abandoned = true;
            if (hungUp >= FRunning.size())
                dropped.push_back(exchange);
        }
        for (TExchange* exchange : dropped)
            std::erase(FArrived, exchange);
        lock.unlock();
        for (TExchange* exchange : dropped)
            MHD_resume_connection(exchange->Connection); // unanswered: it is closed
        lock.lock();
    }
}
