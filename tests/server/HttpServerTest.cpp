// The record store on HTTP, as hostile or careless clients use it: on raw loopback sockets.

#include "server/HttpServer.h"
#include "platform/os/Os.h"
#include "platform/rest/HttpTransport.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A client that writes what it likes, as slowly as it likes.
class TRawClient {
public:
    explicit TRawClient(int port) : FSocket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    TRawClient(const TRawClient&) = delete;
    ~TRawClient() { close(FSocket); }

    // False when the server has hung up.
    bool Send(std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t sent = send(FSocket, text.data(), text.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            text.remove_prefix(size_t(sent));
        }
        return true;
    }

    // True when the server hangs up within so long.
    bool IsDropped(std::chrono::milliseconds within)
    {
        pollfd watched{FSocket, POLLIN, 0};
        char byte = 0;
        return poll(&watched, 1, int(within.count())) == 1 && recv(FSocket, &byte, 1, 0) <= 0;
    }

    // The status and the body of an answer, with a Content-Length.
    std::pair<int, std::string> Answer()
    {
        std::string received;
        size_t headerEnd = received.npos;
        size_t length = 0;
        for (;;) {
            if (headerEnd == received.npos && (headerEnd = received.find("\r\n\r\n")) != received.npos) {
                const size_t field = received.find("Content-Length: ");
                length = field < headerEnd ? std::stoul(received.substr(field + 16)) : 0;
            }
            if (headerEnd != received.npos && received.size() >= headerEnd + 4 + length)
                break;
            char piece[65536];
            const ssize_t got = recv(FSocket, piece, sizeof piece, 0);
            if (got <= 0)
                return {0, received};
            received.append(piece, size_t(got));
        }
        return {std::stoi(received.substr(9, 3)), received.substr(headerEnd + 4, length)};
    }

private:
    int FSocket;
};

class HttpServer : public TStoreTest {
protected:
    void Start(const THttpLimits& limits)
    {
        Store = *TRecordStore::Open(DatabaseFile, CreateModel(), {.Memory = limits.Memory});
        Server = *THttpServer::Start(*Store, "127.0.0.1", 0, limits);
    }

    // Through the usual client, which gives up after 5 s.
    TResult<TAnswer> SmallRead() const
    {
        return THttpTransport("127.0.0.1", std::to_string(Server->Port()), {.Stall = std::chrono::seconds(5)})
            .Exchange({"GET", "/root", "SELECT ID FROM Site LIMIT 1"});
    }

    std::unique_ptr<TRecordStore> Store;
    std::unique_ptr<THttpServer> Server;
};

TEST_F(HttpServer, RefusesLargeBodiesThatWouldPassItsBudgetAndStaysUp)
{
    constexpr size_t BodyBytes = 20 << 20;
    TMemoryBudget memory(64 << 20); // takes three bodies
    Start({.Memory = &memory});

    // A batch of one entry, after much white space: valid, and quickly stored.
    const std::string body = std::string(BodyBytes - 20, ' ') + R"(["DELETE@Port",1]  )";
    std::vector<std::unique_ptr<TRawClient>> clients;
    for (int client = 0; client < 8; ++client) {
        clients.push_back(std::make_unique<TRawClient>(Server->Port()));
        ASSERT_TRUE(clients.back()->Send(
            fmt::format("PUT /root/Batch HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\n\r\n", body.size())));
        ASSERT_TRUE(clients.back()->Send(std::string_view(body).substr(0, 1 << 20)));
    }
    std::map<int, int> statuses;
    for (const auto& client : clients) {
        ASSERT_TRUE(client->Send(std::string_view(body).substr(1 << 20)));
        const auto [status, answer] = client->Answer();
        ++statuses[status];
        if (status == 503) {
            EXPECT_THAT(answer, HasSubstr("The server holds too many large requests at once"));
        }
    }
    EXPECT_GE(statuses[200], 3);
    EXPECT_GE(statuses[503], 1);
    EXPECT_EQ(statuses[200] + statuses[503], 8);
    ASSERT_OK(SmallRead());

    // Answers count too, while they are made.
    ASSERT_OK(Client->Add(TOrmSite{.SiteName = std::string(1'000'000, 'x')}));
    const TRequest large = {"GET", "/root", fmt::format("SELECT {} FROM Site", fmt::join(TTexts(40, "SiteName"), ","))};
    const auto refused = THttpTransport("127.0.0.1", std::to_string(Server->Port())).Exchange(large);
    ASSERT_OK(refused);
    EXPECT_EQ(refused->Status, 503);
    ASSERT_OK(SmallRead());
}

TEST_F(HttpServer, TheServerProgramAnswersANewClientBesideTwoThousandIdleOrSlowConnections)
{
    if (RaiseOpenFileLimit(2100) < 2100)
        GTEST_SKIP() << "The system lets this process open too few files";
    const TServerProcess server(DatabaseFile);
    std::vector<std::unique_ptr<TRawClient>> idle;
    for (int client = 0; client < 2000; ++client) {
        idle.push_back(std::make_unique<TRawClient>(std::stoi(server.Port)));
        if (client % 2 == 0)
            idle.back()->Send("GET /root HTTP/1.1\r\nHos");
    }
    const auto answer = THttpTransport("127.0.0.1", server.Port, {.Stall = std::chrono::seconds(5)})
                            .Exchange({"GET", "/root", "SELECT ID FROM Site LIMIT 1"});
    EXPECT_OK(answer);
}

TEST_F(HttpServer, DropsARequestThatDoesNotArriveWholeInTime)
{
    Start({.Arrival = std::chrono::milliseconds(1000)});
    TRawClient silent(Server->Port()), slow(Server->Port()), answered(Server->Port());
    slow.Send("PUT /root/Batch HTTP/1.1\r\nContent-Length: 100\r\n\r\n");
    answered.Send("GET /root/timestamp HTTP/1.1\r\n\r\n");
    EXPECT_EQ(answered.Answer().first, 200);

    // A byte every 200 ms would keep it open for ever, since libmicrohttpd counts only the time that nothing arrives.
    bool dropped = false;
    for (int byte = 0; byte < 50 && !dropped; ++byte)
        dropped = !slow.Send(" ") || slow.IsDropped(std::chrono::milliseconds(200));
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(silent.IsDropped(std::chrono::seconds(5)));
    EXPECT_TRUE(answered.IsDropped(std::chrono::seconds(5))) << "nor is a connection kept open for ever";
    EXPECT_OK(SmallRead());
}

} // namespace
