#include "server/HttpServer.h"

#include <fmt/format.h>
#include <microhttpd.h>
#define ZLIB_CONST
#include <zlib.h>

#ifndef _WIN32 // there microhttpd.h brings in Winsock, which has the same functions
#include <netdb.h>
#endif

#include <cstring>
#include <optional>

namespace {

constexpr size_t LargestRequest = size_t(256) << 20;
constexpr size_t SmallestPacked = 4096;
constexpr unsigned IdleSeconds = 120;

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

// Lives from a request's headers until its answer has been sent.
struct TExchange {
    TRequest Request;
    TAnswer Answer;
};

MHD_Result Respond(MHD_Connection* connection, TAnswer& answer)
{
    const char* accepted = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Encoding");
    std::optional<std::string> packed;
    if (answer.Body.size() >= SmallestPacked && accepted && std::strstr(accepted, "gzip"))
        packed = Gzipped(answer.Body);
    if (packed)
        answer.Body.swap(*packed);

    MHD_Response* response =
        MHD_create_response_from_buffer(answer.Body.size(), answer.Body.data(), MHD_RESPMEM_PERSISTENT);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, "Content-Type", "application/json");
    if (packed)
        MHD_add_response_header(response, "Content-Encoding", "gzip");
    if (!answer.Location.empty())
        MHD_add_response_header(response, "Location", answer.Location.c_str());
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.Status), response);
    MHD_destroy_response(response);
    return queued;
}

// Called once for the headers, once for each piece of the body, and once more at its end. MHD_NO hangs up.
MHD_Result Serve(void* handler, MHD_Connection* connection, const char* path, const char* method, const char*,
                 const char* data, size_t* size, void** state)
{
    auto* exchange = static_cast<TExchange*>(*state);
    if (!exchange) {
        *state = new TExchange{{method, path}};
        return MHD_YES;
    }
    if (*size > 0) {
        exchange->Request.Body.append(data, std::exchange(*size, 0));
        return exchange->Request.Body.size() <= LargestRequest ? MHD_YES : MHD_NO;
    }
    // Any web page can have its visitor's browser send a request, to loopback too. The browser then adds this header.
    const bool fromWebPage = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Origin") != nullptr;
    auto answer = fromWebPage ? TAnswer{403, R"({"errorCode":403,"errorText":"Web pages are not served"})"}
                              : static_cast<ITransport*>(handler)->Exchange(exchange->Request);
    if (!answer)
        return MHD_NO;
    exchange->Answer = std::move(*answer);
    return Respond(connection, exchange->Answer);
}

void Forget(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode)
{
    delete static_cast<TExchange*>(std::exchange(*state, nullptr));
}

} // namespace

TResult<std::unique_ptr<THttpServer>> THttpServer::Start(ITransport& handler, const std::string& address, int port)
{
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0)
        return Refused(fmt::format("\"{}\" is not an address to listen on.", address));

    unsigned flags = MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_ITC;
    if (found->ai_family == AF_INET6)
        flags |= MHD_USE_IPv6;
    MHD_Daemon* daemon = MHD_start_daemon(flags, std::uint16_t(port), nullptr, nullptr, Serve, &handler,
                                          MHD_OPTION_SOCK_ADDR, found->ai_addr, MHD_OPTION_NOTIFY_COMPLETED, Forget,
                                          nullptr, MHD_OPTION_CONNECTION_TIMEOUT, IdleSeconds, MHD_OPTION_END);
    freeaddrinfo(found);
    if (!daemon)
        return Refused(fmt::format("Cannot listen on {}:{}. Is the port in use?", address, port));
    return std::unique_ptr<THttpServer>(new THttpServer(daemon));
}

THttpServer::THttpServer(MHD_Daemon* daemon) : FDaemon(daemon, MHD_stop_daemon) {}

int THttpServer::Port() const
{
    return MHD_get_daemon_info(FDaemon.get(), MHD_DAEMON_INFO_BIND_PORT)->port;
}
