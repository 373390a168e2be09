// The record store on HTTP, as hostile or careless clients use it: on raw loopback sockets.

#include "server/HttpServer.h"
#include "platform/os/Os.h"
#include "platform/rest/HttpTransport.h"
#include "server/Database.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

#include <arpa/inet.h>
#include <linux/filter.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>
#define ZLIB_CONST
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// A client that writes what it likes, as slowly as it likes, from an address of loopback: 127.0.0.1 unless named.
// It waits up to 20 s for an answer: a build with sanitizers, beside other tests, may take that long.
class TRawClient {
public:
    explicit TRawClient(int port, const char* from = nullptr, bool mayBeRefused = false)
        : FSocket(socket(AF_INET, SOCK_STREAM, 0))
    {
        const timeval patience{20, 0};
        setsockopt(FSocket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        if (from) {
            inet_pton(AF_INET, from, &address.sin_addr);
            EXPECT_EQ(bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FConnected = connect(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        EXPECT_TRUE(FConnected || mayBeRefused) << "refused";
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

    // The status and the body of an answer, with a Content-Length; 0 for none.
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

    int Socket() const { return FSocket; }
    bool IsConnected() const { return FConnected; }

private:
    int FSocket;
    bool FConnected = false;
};

std::vector<std::unique_ptr<TRawClient>> Connect(int port, const char* from, int count)
{
    std::vector<std::unique_ptr<TRawClient>> clients;
    for (int client = 0; client < count; ++client)
        clients.push_back(std::make_unique<TRawClient>(port, from));
    return clients;
}

// How many of the clients the server has hung up on.
size_t Dropped(const std::vector<std::unique_ptr<TRawClient>>& clients)
{
    std::vector<pollfd> sockets;
    for (const auto& client : clients)
        sockets.push_back({client->Socket(), POLLRDHUP, 0});
    poll(sockets.data(), sockets.size(), 0);
    return size_t(std::ranges::count_if(sockets, [](const pollfd& socket) { return socket.revents != 0; }));
}

// The most memory that a process has held at once, in bytes.
size_t PeakMemory(qint64 process)
{
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stoul(line.substr(6)) << 10; // in kB
    }
    return 0;
}

// The sockets that a process has open.
int Sockets(qint64 process)
{
    int sockets = 0;
    for (const auto& file : std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process))) {
        std::error_code gone;
        sockets += std::filesystem::read_symlink(file, gone).string().starts_with("socket:");
    }
    return sockets;
}

std::string Request(const std::string& method, const std::string& path, const std::string& body = "")
{
    return fmt::format("{} {} HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\n\r\n{}", method, path, body.size(), body);
}

const std::string Endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT COUNT(*) FROM c";

// So many clients from that address, each with an endless read that runs or waits for a reader. They are given time
// to arrive: the server takes the requests of several connections in the order that they come.
std::vector<std::unique_ptr<TRawClient>> EndlessReads(int port, const char* from, int count)
{
    std::vector<std::unique_ptr<TRawClient>> clients;
    for (int client = 0; client < count; ++client) {
        clients.push_back(std::make_unique<TRawClient>(port, from));
        EXPECT_TRUE(clients.back()->Send(Request("GET", "/root", Endless)));
    }
    QTest::qWait(100);
    return clients;
}

bool IsAnswered(const TRawClient& client, std::chrono::milliseconds within)
{
    pollfd watched{client.Socket(), POLLIN, 0};
    return poll(&watched, 1, int(within.count())) == 1;
}

// Whether a new connection to the port is made within so long.
bool Connects(int port, std::chrono::milliseconds within)
{
    const int connecting = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(connecting, reinterpret_cast<sockaddr*>(&address), sizeof address);
    pollfd watched{connecting, POLLOUT, 0};
    int error = -1;
    socklen_t size = sizeof error;
    const bool made = poll(&watched, 1, int(within.count())) == 1 &&
                      getsockopt(connecting, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    close(connecting);
    return made;
}

// Whether the system lets this process filter the packets of its own sockets, as the server does so as to take no new
// connection once it stops. Some refuse it to a user that is not root.
bool MayFilterSockets()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sock_filter keepAll = BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFF);
    const sock_fprog program{1, &keepAll};
    const bool may = setsockopt(probe, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program) == 0;
    close(probe);
    return may;
}

// Through the usual client, which gives up after 2 s, from 127.0.0.1.
TResult<TAnswer> AtOnce(const std::string& port, const TRequest& request)
{
    return THttpTransport("127.0.0.1", port, {.Stall = std::chrono::seconds(2)}).Exchange(request);
}

const TRequest ReadOneRow = {"GET", "/root", "SELECT ID FROM Site LIMIT 1"};
const TRequest AskTheTime = {"GET", "/root/timestamp"};
const TRequest AddOneSite = {"POST", "/root/Site", R"({"SiteSTAC":"NEW"})"};

int StatusOf(const TResult<TAnswer>& answer)
{
    return answer ? answer->Status : 0;
}

// The text of a gzip stream; none if it is not one.
std::optional<std::string> Gunzipped(const std::string& packed)
{
    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
        return std::nullopt;
    std::string text;
    stream.next_in = reinterpret_cast<const Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        text.resize(text.size() + (1 << 20));
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + stream.total_out);
        stream.avail_out = uInt(text.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    text.resize(stream.total_out);
    inflateEnd(&stream);
    return status == Z_STREAM_END ? std::optional(std::move(text)) : std::nullopt;
}

// Answers every request with one text, as a read of the store whose answer takes that much of the client's memory
// while it is made. The first so many are held until all of them hold their answers at once.
class TTextReads : public ITransport {
public:
    TTextReads(std::string text, int together) : FText(std::move(text)), FTogether(together) {}

    TResult<TAnswer> Exchange(const TRequest& request) override
    {
        if (request.Held && !request.Held->Resize(FText.size()))
            return TAnswer{503, TBusyError().what()};
        std::unique_lock lock(FMutex);
        ++FHolding;
        FAllHold.notify_all();
        FAllHold.wait_for(lock, std::chrono::seconds(10), [&] { return FHolding >= FTogether; });
        return TAnswer{200, FText};
    }
    TWait Waits(const TRequest&) const override { return TWait::Reader; }
    int Readers() const override { return 6; }

private:
    const std::string FText;
    const int FTogether;
    std::mutex FMutex;
    std::condition_variable FAllHold;
    int FHolding = 0;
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

    // Once every reader is busy, a colleague who has read one row gets the next free one before three addresses that
    // have loaded for a while, and before newcomers.
    void ColleagueReadsBeforeLoaders(bool connectingAnew);

    // Where a test bounds what the store and the server take, they take it from here, which outlives them.
    std::unique_ptr<TMemoryBudget> Memory;
    std::unique_ptr<TRecordStore> Store;
    std::unique_ptr<THttpServer> Server;
};

TEST_F(HttpServer, RefusesLargeBodiesThatWouldPassItsBudgetAndStaysUp)
{
    constexpr size_t BodyBytes = 48 << 20;
    Memory = std::make_unique<TMemoryBudget>(256 << 20); // takes five bodies, and a client a quarter of that
    Start({.Memory = Memory.get()});

    // A batch of one entry, after much white space: valid, and quickly stored. From eight addresses at once, a piece
    // at a time, so that all are on their way together.
    const std::string body = std::string(BodyBytes - 20, ' ') + R"(["DELETE@Port",1]  )";
    std::vector<std::unique_ptr<TRawClient>> clients;
    for (int client = 0; client < 8; ++client) {
        clients.push_back(std::make_unique<TRawClient>(Server->Port(), fmt::format("127.0.0.{}", 10 + client).c_str()));
        ASSERT_TRUE(clients.back()->Send(
            fmt::format("PUT /root/Batch HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\n\r\n", body.size())));
    }
    constexpr size_t Piece = 1 << 20;
    for (size_t sent = 0; sent < body.size(); sent += Piece) {
        for (const auto& client : clients)
            ASSERT_TRUE(client->Send(std::string_view(body).substr(sent, Piece)));
    }
    std::map<int, int> statuses;
    for (const auto& client : clients) {
        const auto [status, answer] = client->Answer();
        ++statuses[status];
        if (status == 503) {
            EXPECT_THAT(answer, HasSubstr("The server holds too many large requests at once"));
        }
    }
    EXPECT_GE(statuses[200], 1);
    EXPECT_GE(statuses[503], 1);
    EXPECT_EQ(statuses[200] + statuses[503], 8);
    ASSERT_OK(SmallRead());

    // Answers count too, while they are made, and one client may hold only its share.
    ASSERT_OK(Client->Add(TOrmSite{.SiteName = std::string(1'000'000, 'x')}));
    const TRequest large = {"GET", "/root", fmt::format("SELECT {} FROM Site", fmt::join(TTexts(40, "SiteName"), ","))};
    const auto refused = THttpTransport("127.0.0.1", std::to_string(Server->Port())).Exchange(large);
    ASSERT_OK(refused);
    EXPECT_EQ(refused->Status, 503);
    ASSERT_OK(SmallRead());
}

TEST_F(HttpServer, TheServerProgramParsesBodiesOfAQuarterOfAGigabyteWithinItsMemory)
{
    const TServerProcess server(DatabaseFile);
    TRawClient client(std::stoi(server.Port));
    // Parsed whole, such a body would take fourteen times its size.
    const auto zeros = [](std::string_view before) {
        std::string body(size_t(250) << 20, '0');
        const size_t end = body.size() - 2;
        for (size_t comma = before.size() + 1; comma < end; comma += 2)
            body[comma] = ',';
        if (body[end - 1] == ',')
            body[end - 1] = ' ';
        return body.replace(0, before.size(), before).replace(end, 2, "]}");
    };
    const std::tuple<std::string, std::string, std::string, int, std::string> cases[] = {
        {"PUT", "/root/Site/Batch", R"({"Site":[)", 500, "A batch entry begins with its verb: POST, PUT or DELETE"},
        {"POST", "/root/Site", R"({"SiteName":[)", 400, "A text is too long: a row of more than 1 MB is refused"},
    };
    for (const auto& [method, path, before, status, said] : cases) {
        SCOPED_TRACE(path);
        {
            const std::string body = zeros(before);
            ASSERT_TRUE(client.Send(
                fmt::format("{} {} HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\n\r\n", method, path, body.size())));
            ASSERT_TRUE(client.Send(body));
        }
        const auto [answered, answer] = client.Answer();
        EXPECT_EQ(answered, status);
        EXPECT_THAT(answer, HasSubstr(said));
    }
    EXPECT_LE(PeakMemory(server.Process.processId()), size_t(1536) << 20);
    EXPECT_EQ(StatusOf(AtOnce(server.Port, AddOneSite)), 201);
}

TEST_F(HttpServer, BodiesThatAreOnlyAnnouncedHoldUpNoOne)
{
    const TServerProcess server(DatabaseFile);
    const auto announcers = Connect(std::stoi(server.Port), "127.0.0.2", 4);
    for (const auto& announcer : announcers)
        ASSERT_TRUE(announcer->Send("PUT /root/Batch HTTP/1.1\r\nHost: a\r\nContent-Length: 268435456\r\n\r\n "));
    EXPECT_EQ(StatusOf(AtOnce(server.Port, ReadOneRow)), 200);
    EXPECT_EQ(StatusOf(AtOnce(server.Port, AddOneSite)), 201);
    EXPECT_EQ(StatusOf(AtOnce(server.Port, AskTheTime)), 200);
    TRawClient sameAddress(std::stoi(server.Port), "127.0.0.2");
    ASSERT_TRUE(sameAddress.Send(Request("GET", "/root", ReadOneRow.Body)));
    EXPECT_EQ(sameAddress.Answer().first, 200);
}

TEST_F(HttpServer, TheServerProgramHoldsAShareOfItsConnectionsForEachAddressAndNoMoreThanItsLimit)
{
    // The server may open as many files as this process, which is more than it keeps connections.
    if (RaiseOpenFileLimit(10'000) < 10'000)
        GTEST_SKIP() << "The system lets this process open too few files";
    const TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    const auto greedy = Connect(port, "127.0.0.2", 5000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dropped(greedy) >= 4000; }, 20'000)) << Dropped(greedy);
    EXPECT_EQ(StatusOf(AtOnce(server.Port, ReadOneRow)), 200);

    std::vector<std::unique_ptr<TRawClient>> others;
    for (int address = 3; address <= 6; ++address) {
        for (auto& client : Connect(port, fmt::format("127.0.0.{}", address).c_str(), 1000))
            others.push_back(std::move(client));
    }
    const auto held = [&] { return Sockets(server.Process.processId()) - 1; }; // the one that listens
    EXPECT_TRUE(QTest::qWaitFor([&] { return held() >= 4000; }, 20'000)) << held();
    EXPECT_FALSE(QTest::qWaitFor([&] { return held() > 4000; }, 1000)) << held();

    // Those past its limit are turned away at once, rather than left waiting in the system's queue.
    TRawClient newcomer(port, "127.0.0.7");
    newcomer.Send(Request("GET", "/root/timestamp"));
    EXPECT_TRUE(newcomer.IsDropped(std::chrono::seconds(1)));
}

TEST_F(HttpServer, LongReadsOfAFewAddressesHoldUpNoOtherAndEndWhenTheirClientsHangUp)
{
    // One address may take all readers but one. A few together may take every one at first, but once one comes free
    // it is left for an address that has none under way.
    const std::vector<const char*> cases[] = {{"127.0.0.2"}, {"127.0.0.2", "127.0.0.3", "127.0.0.4"}};
    for (const auto& addresses : cases) {
        SCOPED_TRACE(addresses.size());
        const TServerProcess server(DatabaseFile);
        std::vector<std::unique_ptr<TRawClient>> readers;
        for (const char* from : addresses)
            std::ranges::move(EndlessReads(std::stoi(server.Port), from, int(12 / addresses.size())),
                              std::back_inserter(readers));
        readers.erase(readers.begin()); // one that runs
        EXPECT_EQ(StatusOf(AtOnce(server.Port, ReadOneRow)), 200);
        EXPECT_EQ(StatusOf(AtOnce(server.Port, AskTheTime)), 200);
        EXPECT_EQ(StatusOf(AtOnce(server.Port, AddOneSite)), 201);

        // Hung up, they take no reader: the same address is answered as soon as those that ran have stopped.
        readers.clear();
        TRawClient again(std::stoi(server.Port), "127.0.0.2");
        ASSERT_TRUE(again.Send(Request("GET", "/root", ReadOneRow.Body)));
        EXPECT_EQ(again.Answer().first, 200);
    }
}

TEST_F(HttpServer, OneAddressMayHaveEveryReaderButOneAndItsWritesWaitForNone)
{
    const TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    // Five of its endless reads run, the sixth waits, and another address takes the last reader.
    auto own = EndlessReads(port, "127.0.0.2", 6);
    const auto other = EndlessReads(port, "127.0.0.3", 1);
    TRawClient waiting(port, "127.0.0.4");
    ASSERT_TRUE(waiting.Send(Request("GET", "/root", ReadOneRow.Body)));
    EXPECT_FALSE(IsAnswered(waiting, std::chrono::seconds(1))) << "every reader is busy";

    TRawClient write(port, "127.0.0.2");
    ASSERT_TRUE(write.Send(Request("POST", "/root/Site", AddOneSite.Body)));
    EXPECT_EQ(write.Answer().first, 201);

    // The reader that its hang-up frees goes to the address that has none, though its own sixth came first.
    own.front().reset();
    EXPECT_EQ(waiting.Answer().first, 200);
    EXPECT_FALSE(IsAnswered(*own.back(), std::chrono::milliseconds(100)));
}

TEST_F(HttpServer, TheLastReaderIsLeftForAnAddressThatHasUsedTheReadersLittleOfLate)
{
    const TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    // One address holds every reader but one, and another the last for a while; then it queues another long read.
    const auto own = EndlessReads(port, "127.0.0.2", 5);
    auto last = EndlessReads(port, "127.0.0.3", 1);
    QTest::qWait(1500);
    const auto queued = EndlessReads(port, "127.0.0.3", 1);

    // Its long read ends, and the one that it queued does not take the reader that this frees, though that address has
    // no read under way: it has used much of late.
    last.clear();
    QTest::qWait(750); // for the server to see it hang up
    EXPECT_EQ(StatusOf(AtOnce(server.Port, ReadOneRow)), 200);

    // Nor once its address has waited long enough to have used little of late: its read is no smaller for that. A
    // colleague who reads now and then is answered at once all the while.
    QElapsedTimer waiting;
    waiting.start();
    while (waiting.elapsed() < 8000) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(StatusOf(AtOnce(server.Port, ReadOneRow)), 200);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        QTest::qWait(100);
    }
    EXPECT_FALSE(IsAnswered(*queued.front(), std::chrono::milliseconds(100)));
}

TEST_F(HttpServer, AFreeReaderGoesToTheAddressThatHasUsedTheReadersLeast)
{
    for (const bool connectingAnew : {false, true}) {
        SCOPED_TRACE(connectingAnew ? "loaders that connect anew for each load" : "loaders that stay connected");
        ColleagueReadsBeforeLoaders(connectingAnew);
    }
}

void HttpServer::ColleagueReadsBeforeLoaders(bool connectingAnew)
{
    const TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    // Three addresses have loaded for a while, and a colleague has read one row.
    const std::string load = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 1000000) "
                             "SELECT COUNT(*) FROM c";
    const char* addresses[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
    std::vector<std::unique_ptr<TRawClient>> loaders;
    for (const char* from : addresses)
        loaders.push_back(std::make_unique<TRawClient>(port, from));
    TRawClient colleague(port, "127.0.0.5");
    for (const auto& [client, sql] : {std::pair(loaders[0].get(), load), std::pair(loaders[1].get(), load),
                                      std::pair(loaders[2].get(), load), std::pair(&colleague, ReadOneRow.Body)})
        ASSERT_TRUE(client->Send(Request("GET", "/root", sql)));
    for (TRawClient* client : {loaders[0].get(), loaders[1].get(), loaders[2].get(), &colleague})
        EXPECT_EQ(client->Answer().first, 200);
    if (connectingAnew) {
        for (size_t loader = 0; loader < loaders.size(); ++loader) {
            loaders[loader].reset();
            QTest::qWait(300); // for the server to see it closed
            loaders[loader] = std::make_unique<TRawClient>(port, addresses[loader]);
        }
    }

    // Then eight long reads come, each from an address not seen before: six take every reader and two wait. The
    // loaders ask for more before the colleague asks for a row again.
    std::vector<std::unique_ptr<TRawClient>> busy;
    for (int address = 10; address < 18; ++address)
        std::ranges::move(EndlessReads(port, fmt::format("127.0.0.{}", address).c_str(), 1), std::back_inserter(busy));
    for (const auto& loader : loaders)
        ASSERT_TRUE(loader->Send(Request("GET", "/root", Endless)));
    QTest::qWait(100);
    ASSERT_TRUE(colleague.Send(Request("GET", "/root", ReadOneRow.Body)));
    QTest::qWait(100);

    busy.erase(busy.begin()); // a long read ends, and the reader that this frees goes to the colleague
    EXPECT_TRUE(IsAnswered(colleague, std::chrono::seconds(5)));
    EXPECT_EQ(colleague.Answer().first, 200);
}

TEST_F(HttpServer, TheWriterGoesToTheAddressThatHasUsedItLeast)
{
    const TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    // A colleague has made an edit a while ago.
    TRawClient edit(port, "127.0.0.3");
    ASSERT_TRUE(edit.Send(Request("POST", "/root/Site", R"({"SiteSTAC":"EARLIER"})")));
    EXPECT_EQ(edit.Answer().first, 201);
    QTest::qWait(2000);

    // Another program's write keeps the first of one address's writes waiting, and the others queue behind it, and
    // then the first writes of newcomers.
    TDatabase other(DatabaseFile, SQLITE_OPEN_READWRITE);
    other.Run("BEGIN IMMEDIATE");
    std::vector<std::unique_ptr<TRawClient>> queued = Connect(port, "127.0.0.2", 8);
    for (int newcomer = 0; newcomer < 4; ++newcomer)
        queued.push_back(std::make_unique<TRawClient>(port, fmt::format("127.0.0.{}", 20 + newcomer).c_str()));
    for (size_t write = 0; write < queued.size(); ++write) {
        ASSERT_TRUE(queued[write]->Send(Request("POST", "/root/Site", fmt::format(R"({{"SiteSTAC":"Q{}"}})", write))));
        if (write == 7)
            QTest::qWait(100);
    }
    QTest::qWait(100);
    ASSERT_TRUE(edit.Send(Request("POST", "/root/Site", R"({"SiteSTAC":"EDIT"})")));
    QTest::qWait(100);

    other.Run("COMMIT"); // the edit is stored right after the write that was under way
    EXPECT_EQ(edit.Answer().first, 201);
    for (const auto& write : queued)
        EXPECT_EQ(write->Answer().first, 201);
    EXPECT_THAT(Sql("SELECT SiteSTAC FROM Site ORDER BY ID LIMIT 3"),
                ElementsAre("EARLIER", testing::StartsWith("Q"), "EDIT"));
}

TEST_F(HttpServer, SharesClientsOutByTheirMachineOrTheirIpv6Network)
{
    const auto network = [](const char* address) {
        sockaddr_in6 six{.sin6_family = AF_INET6};
        if (inet_pton(AF_INET6, address, &six.sin6_addr) == 1)
            return ClientNetwork(reinterpret_cast<const sockaddr*>(&six));
        sockaddr_in four{.sin_family = AF_INET};
        EXPECT_EQ(inet_pton(AF_INET, address, &four.sin_addr), 1) << address;
        return ClientNetwork(reinterpret_cast<const sockaddr*>(&four));
    };
    const struct {
        const char *One, *Other;
        bool Shared;
    } cases[] = {
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:fffe", true},
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false},
        {"::ffff:10.0.0.1", "10.0.0.1", true}, // an IPv4 client of a server that listens on both
        {"::ffff:10.0.0.1", "::ffff:10.0.0.2", false},
        {"10.0.0.1", "10.0.0.2", false},
        {"::a00:1", "10.0.0.1", false},
    };
    for (const auto& [one, other, shared] : cases)
        EXPECT_EQ(network(one) == network(other), shared) << one << " and " << other;
}

TEST_F(HttpServer, OnceStoppingTheServerProgramTakesNoConnectionAndAnswersEveryRequestWith503)
{
    TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    const std::string write = Request("POST", "/root/Site", AddOneSite.Body);
    TRawClient writer(port), asking(port), reading(port, "127.0.0.2"), idle(port);
    for (const auto& [client, request] : {std::pair(&asking, Request("GET", "/root/timestamp")),
                                          std::pair(&reading, Request("GET", "/root", ReadOneRow.Body))}) {
        ASSERT_TRUE(client->Send(request));
        EXPECT_EQ(client->Answer().first, 200);
    }
    ASSERT_TRUE(writer.Send(write.substr(0, write.size() - 3)));
    QTest::qWait(100);
    server.Process.terminate();
    // It makes no new connection; where the system does not let it filter its socket, it refuses a new one's request.
    const auto stopped = [&, filters = MayFilterSockets()] {
        if (filters)
            return !Connects(port, std::chrono::milliseconds(250));
        TRawClient late(port);
        return late.Send(Request("GET", "/root/timestamp")) && late.Answer().first == 503;
    };
    ASSERT_TRUE(QTest::qWaitFor(stopped, 5000));

    // Every request on a connection that is open, also one that waits for nothing, and a write begun before the stop.
    ASSERT_TRUE(asking.Send(Request("GET", "/root/timestamp")));
    ASSERT_TRUE(reading.Send(Request("GET", "/root", ReadOneRow.Body)));
    ASSERT_TRUE(writer.Send(write.substr(write.size() - 3)));
    for (TRawClient* client : {&asking, &reading, &writer}) {
        const auto [status, answer] = client->Answer();
        EXPECT_EQ(status, 503);
        EXPECT_THAT(answer, HasSubstr("The server is stopping. Send the request again once it is back."));
    }
    // It waits only a little for a request on the connection that stays idle.
    EXPECT_TRUE(server.Process.waitForFinished(5000));
    EXPECT_THAT(Sql("SELECT COUNT(*) FROM Site"), ElementsAre("0"));
}

TEST_F(HttpServer, OnceStoppingTheServerProgramEndsPromptlyBesideWritesThatKeepComingEachOnANewConnection)
{
    TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    std::mutex mutex;
    std::map<int, int> statuses; // 0 for a write without an answer
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < 8; ++writer)
        writers.emplace_back([&] {
            for (;;) {
                TRawClient client(port, nullptr, true);
                if (!client.IsConnected())
                    return;
                const int status =
                    client.Send(Request("POST", "/root/Site", AddOneSite.Body)) ? client.Answer().first : 0;
                const std::scoped_lock lock(mutex);
                ++statuses[status];
            }
        });
    const auto stored = [&] {
        const std::scoped_lock lock(mutex);
        return statuses[201];
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored() >= 50; }, 20'000));
    server.Process.terminate();
    EXPECT_TRUE(server.Process.waitForFinished(5000));
    writers.clear();
    // Where the system does not let it filter its socket, a connection made as the server ends is cut off, but its
    // write was never taken.
    if (MayFilterSockets()) {
        EXPECT_THAT(statuses, testing::Each(testing::Key(testing::AnyOf(201, 503))));
    }
    EXPECT_THAT(Sql("SELECT COUNT(*) FROM Site"), ElementsAre(std::to_string(statuses[201])));
}

TEST_F(HttpServer, NoServiceCallWaitsForAWriteAndTheTimestampForNoReader)
{
    const TServerProcess server(DatabaseFile);
    const int port = std::stoi(server.Port);
    // Another program's write keeps ours waiting.
    TDatabase other(DatabaseFile, SQLITE_OPEN_READWRITE);
    other.Run("BEGIN IMMEDIATE");
    TRawClient writer(port, "127.0.0.2");
    ASSERT_TRUE(writer.Send(Request("POST", "/root/Site", AddOneSite.Body)));
    EXPECT_EQ(StatusOf(AtOnce(server.Port, {"POST", "/root/SiteService.ListStacs", "[]"})), 200);
    EXPECT_EQ(StatusOf(AtOnce(server.Port, {"POST", "/root/SiteService.ListSelect", "[false]"})), 200);

    // Every reader busy, from several addresses.
    std::vector<std::unique_ptr<TRawClient>> readers;
    for (int reader = 0; reader < 8; ++reader) {
        readers.push_back(std::make_unique<TRawClient>(port, fmt::format("127.0.0.{}", 3 + reader % 4).c_str()));
        ASSERT_TRUE(readers.back()->Send(Request("GET", "/root", Endless)));
    }
    EXPECT_EQ(StatusOf(AtOnce(server.Port, AskTheTime)), 200);
    EXPECT_EQ(StatusOf(AtOnce(server.Port, {"POST", "/root/NodeService._contract_", "[]"})), 200);

    other.Run("COMMIT");
    EXPECT_EQ(writer.Answer().first, 201);
}

TEST_F(HttpServer, CompressesWhereItHoldsUpNoOtherConnection)
{
    // 96 MB, of texts that compress slowly, which remote clients ask for packed.
    Sql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 48000) "
        "INSERT INTO Port(SiteID, Notes) SELECT 1, hex(randomblob(1000)) FROM c");
    const TServerProcess server(DatabaseFile);
    const std::string load =
        "GET /root HTTP/1.1\r\nHost: a\r\nAccept-Encoding: gzip\r\nContent-Length: 22\r\n\r\nSELECT Notes FROM Port";
    std::atomic<int> loading = 4;
    std::vector<std::jthread> loaders;
    for (int loader = 0; loader < loading; ++loader)
        loaders.emplace_back([&, from = fmt::format("127.0.0.{}", 2 + loader)] {
            TRawClient client(std::stoi(server.Port), from.c_str());
            for (int time = 0; time < 2; ++time) {
                EXPECT_TRUE(client.Send(load));
                EXPECT_EQ(client.Answer().first, 200);
            }
            --loading;
        });
    for (int asked = 0; asked < 10 || loading > 0; ++asked) {
        EXPECT_EQ(StatusOf(AtOnce(server.Port, AskTheTime)), 200);
        QTest::qWait(10);
    }
}

TEST_F(HttpServer, PacksTheAnswersOfEveryReaderThatAnAddressMayHoldWithinItsShare)
{
    // An address's share is 16 MB, and five answers of 2.75 MB fill most of it while they are made and packed at
    // once. A table packs to a small part of itself; hex digits pack to half, which packing takes in several steps.
    std::string table;
    while (table.size() < 2'883'584)
        table += fmt::format(R"({{"ID":{},"Rack":"R1","Notes":""}},)", table.size());
    std::string digits;
    for (unsigned digit = 1; digits.size() < 1'000'000; digit = digit * 1103515245 + 12345)
        digits += "0123456789abcdef"[digit >> 28];
    const std::pair<std::string, int> cases[] = {{table, 5}, {digits, 1}};
    for (const auto& [text, together] : cases) {
        SCOPED_TRACE(together);
        Memory = std::make_unique<TMemoryBudget>(64 << 20);
        TTextReads reads(text, together);
        const auto server = *THttpServer::Start(reads, "127.0.0.1", 0, {.Memory = Memory.get()});
        const auto loaders = Connect(server->Port(), "127.0.0.2", 8);
        for (const auto& loader : loaders)
            ASSERT_TRUE(loader->Send("GET /root HTTP/1.1\r\nHost: a\r\nAccept-Encoding: gzip\r\nContent-Length: "
                                     "22\r\n\r\nSELECT Notes FROM Port"));
        for (const auto& loader : loaders) {
            const auto [status, answer] = loader->Answer();
            EXPECT_EQ(status, 200);
            EXPECT_LT(answer.size(), text.size() * 3 / 4) << "unpacked";
            EXPECT_TRUE(Gunzipped(answer) == text) << "packed wrongly";
        }
    }
}

TEST_F(HttpServer, TheServerProgramAnswersANewClientBesideTwoThousandIdleOrSlowConnections)
{
    if (RaiseOpenFileLimit(2100) < 2100)
        GTEST_SKIP() << "The system lets this process open too few files";
    const TServerProcess server(DatabaseFile);
    std::vector<std::unique_ptr<TRawClient>> idle;
    for (int client = 0; client < 2000; ++client) {
        idle.push_back(
            std::make_unique<TRawClient>(std::stoi(server.Port), fmt::format("127.0.0.{}", 2 + client % 4).c_str()));
        if (client % 8 < 4)
            idle.back()->Send("GET /root HTTP/1.1\r\nHos");
    }
    const auto answer = THttpTransport("127.0.0.1", server.Port, {.Stall = std::chrono::seconds(5)})
                            .Exchange({"GET", "/root", "SELECT ID FROM Site LIMIT 1"});
    EXPECT_OK(answer);
}

TEST_F(HttpServer, SaysWhenItCannotListen)
{
    Start({});
    const auto again = THttpServer::Start(*Store, "127.0.0.1", Server->Port());
    ASSERT_FALSE(again);
    EXPECT_THAT(again.Failure().Message, HasSubstr("Is the port in use?"));
    EXPECT_OK(SmallRead());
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
