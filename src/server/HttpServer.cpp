#include "server/HttpServer.h"

#include <fmt/format.h>
#include <microhttpd.h>
#define ZLIB_CONST
#include <zlib.h>

#ifndef _WIN32 // there microhttpd.h brings in Winsock, which has the same functions
#include <netdb.h>
#endif

#ifdef _WIN32
constexpr int BothWays = SD_BOTH;
#else
#include <sys/socket.h>
constexpr int BothWays = SHUT_RDWR;
#endif

#include <cstring>
#include <optional>

namespace {

constexpr size_t LargestRequest = size_t(256) << 20;
constexpr size_t SmallestPacked = 4096;
constexpr unsigned Watchers = 2; // threads that watch the connections
constexpr int Workers = 8;       // threads that carry out requests; more than the store has readers

std::optional<std::string> Gzipped(const std::string& text)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string packed(deflateBound(&stream, uLong(text.size())), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const bool complete = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return complete ? std::optional(std::move(packed)) : std::nullopt;
}

// The reason has nothing to escape.
TAnswer Refusal(int status, const char* reason)
{
    return {status, fmt::format(R"({{"errorCode":{},"errorText":"{}"}})", status, reason)};
}

} // namespace

// Lives from a request's headers until its answer has been sent.
struct THttpServer::TExchange {
    TRequest Request;
    TMemoryShare Held;    // by the body, and then by the answer
    bool TooMuch = false; // the body would pass the server's budget, and is not kept
    bool Handed = false;  // to a worker
    std::optional<TAnswer> Answer;
};

// libmicrohttpd's callbacks. It calls them from the threads that watch the connections, never two at a time for one.
struct THttpCallbacks {
    using TExchange = THttpServer::TExchange;

    static MHD_Result Respond(TExchange& exchange, MHD_Connection* connection)
    {
        TAnswer& answer = *exchange.Answer;
        const char* accepted = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Encoding");
        std::optional<std::string> packed;
        if (answer.Body.size() >= SmallestPacked && accepted && std::strstr(accepted, "gzip") &&
            exchange.Held.Resize(answer.Body.capacity() * 2)) // deflate's bound is a little more than the text
            packed = Gzipped(answer.Body);
        const bool isPacked = packed.has_value();
        if (packed)
            answer.Body.swap(*packed);
        packed.reset();
        exchange.Held.Resize(answer.Body.capacity()); // shrinks

        MHD_Response* response =
            MHD_create_response_from_buffer(answer.Body.size(), answer.Body.data(), MHD_RESPMEM_PERSISTENT);
        if (!response)
            return MHD_NO;
        MHD_add_response_header(response, "Content-Type", "application/json");
        if (isPacked)
            MHD_add_response_header(response, "Content-Encoding", "gzip");
        if (!answer.Location.empty())
            MHD_add_response_header(response, "Location", answer.Location.c_str());
        const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.Status), response);
        MHD_destroy_response(response);
        return queued;
    }

    static MHD_Result Refuse(TExchange& exchange, MHD_Connection* connection, int status, const char* reason)
    {
        exchange.Answer = Refusal(status, reason);
        return Respond(exchange, connection);
    }

    // Called once for the headers, once for each piece of the body, once more at its end, and again when a worker has
    // answered. MHD_NO hangs up.
    static MHD_Result Serve(void* server, MHD_Connection* connection, const char* path, const char* method, const char*,
                            const char* data, size_t* size, void** state) noexcept
    {
        auto& self = *static_cast<THttpServer*>(server);
        auto* exchange = static_cast<TExchange*>(*state);
        try {
            if (!exchange) {
                *state = exchange = new TExchange{{method, path}, TMemoryShare(self.FLimits.Memory)};
                const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
                const size_t expected = length ? std::strtoull(length, nullptr, 10) : 0;
                if (expected > LargestRequest)
                    return MHD_NO;
                // Taken at once, so that of several large bodies those that came first can arrive whole.
                exchange->TooMuch = !exchange->Held.Resize(expected);
                if (!exchange->TooMuch)
                    exchange->Request.Body.reserve(expected);
                return MHD_YES;
            }
            if (*size > 0) {
                std::string& body = exchange->Request.Body;
                if (!exchange->TooMuch && body.size() + *size > LargestRequest)
                    return MHD_NO;
                if (!exchange->TooMuch && body.size() + *size > body.capacity() &&
                    !exchange->Held.Resize(std::max(body.size() + *size, 2 * body.capacity()))) {
                    exchange->TooMuch = true;
                    std::string().swap(body);
                }
                if (!exchange->TooMuch)
                    body.append(data, *size);
                *size = 0;
                return MHD_YES;
            }
            if (exchange->Answer)
                return Respond(*exchange, connection);
            if (exchange->Handed)
                return MHD_NO; // resumed unanswered: the server is stopping
            self.Arriving(connection, false);
            // Any web page can have its visitor's browser send a request, to loopback too. The browser then adds this
            // header.
            if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Origin"))
                return Refuse(*exchange, connection, 403, "Web pages are not served");
            if (exchange->TooMuch)
                return Refuse(*exchange, connection, 503, TBusyError().what());
            exchange->Handed = true;
            return self.Carry(*exchange, connection) ? MHD_YES : MHD_NO;
        } catch (const std::bad_alloc&) {
            return MHD_NO;
        }
    }

    static void Forget(void* server, MHD_Connection* connection, void** state, MHD_RequestTerminationCode code)
    {
        delete static_cast<TExchange*>(std::exchange(*state, nullptr));
        if (code == MHD_REQUEST_TERMINATED_COMPLETED_OK) // the connection stays open for the next request
            static_cast<THttpServer*>(server)->Arriving(connection, true);
    }

    static void Notify(void* server, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code)
    {
        static_cast<THttpServer*>(server)->Arriving(connection, code == MHD_CONNECTION_NOTIFY_STARTED);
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
    MHD_Daemon* daemon = MHD_start_daemon(
        flags, std::uint16_t(port), nullptr, nullptr, THttpCallbacks::Serve, server.get(), MHD_OPTION_SOCK_ADDR,
        found->ai_addr, MHD_OPTION_NOTIFY_COMPLETED, THttpCallbacks::Forget, server.get(), MHD_OPTION_NOTIFY_CONNECTION,
        THttpCallbacks::Notify, server.get(), MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_CONNECTION_LIMIT,
        limits.Connections, MHD_OPTION_THREAD_POOL_SIZE, Watchers, MHD_OPTION_END);
    freeaddrinfo(found);
    if (!daemon)
        return Refused(fmt::format("Cannot listen on {}:{}. Is the port in use?", address, port));
    server->FDaemon = {daemon, MHD_stop_daemon};
    for (int worker = 0; worker < Workers; ++worker)
        server->FThreads.emplace_back(&THttpServer::Work, server.get());
    server->FThreads.emplace_back(&THttpServer::DropLateArrivals, server.get());
    return server;
}

THttpServer::THttpServer(ITransport& handler, const THttpLimits& limits) : FHandler(handler), FLimits(limits) {}

THttpServer::~THttpServer()
{
    {
        const std::scoped_lock lock(FMutex);
        FStopping = true;
        for (const auto& [exchange, connection] : FArrived)
            MHD_resume_connection(connection); // unanswered: the connection is closed
        FArrived.clear();
        for (std::condition_variable* worker : FIdleWorkers)
            worker->notify_one();
    }
    FStopped.notify_all();
    for (std::thread& thread : FThreads)
        thread.join();
    FDaemon.reset(); // after every connection has been resumed, as libmicrohttpd requires
}

int THttpServer::Port() const
{
    return MHD_get_daemon_info(FDaemon.get(), MHD_DAEMON_INFO_BIND_PORT)->port;
}

bool THttpServer::Carry(TExchange& exchange, MHD_Connection* connection)
{
    {
        const std::scoped_lock lock(FMutex);
        if (FStopping)
            return false;
        MHD_suspend_connection(connection);
        FArrived.emplace_back(&exchange, connection);
        // The worker that became idle last: what it touched is still in its processor's caches.
        if (!FIdleWorkers.empty()) {
            FIdleWorkers.back()->notify_one();
            FIdleWorkers.pop_back();
        }
    }
    return true;
}

void THttpServer::Work()
{
    std::condition_variable woken;
    std::unique_lock lock(FMutex);
    for (;;) {
        while (!FStopping && FArrived.empty()) {
            FIdleWorkers.push_back(&woken);
            woken.wait(lock);
            std::erase(FIdleWorkers, &woken); // when woken by chance
        }
        if (FArrived.empty())
            return;
        const auto [exchange, connection] = FArrived.front();
        FArrived.pop_front();
        lock.unlock();

        // Only a read may be refused once it has been carried out. A refused write would be taken for one that was not
        // stored, and sent again.
        const bool reads = exchange->Request.Method == "GET";
        try {
            TResult<TAnswer> answer = FHandler.Exchange(exchange->Request);
            std::string().swap(exchange->Request.Body);
            if (answer && !exchange->Held.Resize(answer->Body.capacity()) && reads)
                throw TBusyError();
            if (answer)
                exchange->Answer = std::move(*answer);
        } catch (const std::exception&) { // TBusyError, or std::bad_alloc
            if (reads)
                exchange->Answer = Refusal(503, TBusyError().what());
        }
        MHD_resume_connection(connection); // unanswered, it is closed
        lock.lock();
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

// libmicrohttpd can only drop a connection that stays silent. One that sends a byte now and then is shut here, and
// libmicrohttpd then closes it as one that the client has closed.
void THttpServer::DropLateArrivals()
{
    std::unique_lock lock(FMutex);
    while (!FStopped.wait_for(lock, FLimits.Arrival / 4, [&] { return FStopping; })) {
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(FArriving, [&](const auto& arriving) {
            const auto& [connection, deadline] = arriving;
            if (deadline > now)
                return false;
            shutdown(MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd, BothWays);
            return true;
        });
    }
}
