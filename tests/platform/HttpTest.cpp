// The HTTP client and the HTTP server, with each other on loopback.

#include "platform/rest/HttpTransport.h"
#include "server/HttpServer.h"
#include "support/Recording.h"
#include "support/StoreTest.h"

#include <atomic>
#include <latch>

namespace {

TEST(Http, AWriteIsNotRepeatedWhenTheServerHangsUp)
{
    // Atomic because the server calls the handler on a thread of its own.
    std::atomic<int> writes = 0;
    TScriptedServer script([&](const TRequest& request) -> TResult<TAnswer> {
        if (request.Method == "GET")
            return TAnswer{200, "[]"};
        ++writes;
        // The write is counted before the connection is dropped, so a repeated request would show
        // as 2.
        return Refused("hang up");
    });
    const auto server = *THttpServer::Start(script, "127.0.0.1", 0);
    TRestClient client(CreateModel(), std::make_unique<THttpTransport>("127.0.0.1", std::to_string(server->Port())));

    // A reused connection matters here, because that is where an HTTP library may send a request
    // again by itself.
    ASSERT_OK(client.RetrieveList<TOrmSite>()); // leaves a connection open
    const auto added = client.Add(TOrmSite{});
    EXPECT_EQ(added.Failure().Kind, TFailureKind::Unreachable);
    EXPECT_THAT(added.Failure().Message, HasSubstr("may or may not have been stored"));
    EXPECT_EQ(writes, 1);
}

TEST(Http, ASilentServerIsGivenUpOn)
{
    std::latch released(1);
    TScriptedServer script([&](const TRequest&) {
        released.wait();
        return TAnswer{200};
    });
    const auto server = *THttpServer::Start(script, "127.0.0.1", 0);
    THttpTransport transport("127.0.0.1", std::to_string(server->Port()), {.Stall = std::chrono::seconds(1)});
    const auto answer = transport.Exchange({"GET", "/root/timestamp"});
    // The handler still waits on the latch and would do so for ever without this.
    released.count_down();
    EXPECT_THAT(answer.Failure().Message, HasSubstr("cannot be reached: No answer in time"));
}

TEST(Http, LargeAnswersArePackedAndProxiesAreIgnored)
{
    TScriptedServer echo([](const TRequest& request) { return TAnswer{200, request.Body}; });
    const auto server = *THttpServer::Start(echo, "127.0.0.1", 0);
    const std::string body(2'000'000, 'x');

    // The same address in a spelling that the transport does not take for this machine's.
    qputenv("http_proxy", "http://127.0.0.1:1");
    const auto answer = THttpTransport("0x7f.0.0.1", std::to_string(server->Port())).Exchange({"GET", "/root", body});
    qunsetenv("http_proxy");
    ASSERT_OK(answer);
    // Compared within EXPECT_TRUE so that a failure does not print two million characters.
    EXPECT_TRUE(answer->Body == body);

    TCurl curl({});
    curl.Set(CURLOPT_URL, fmt::format("http://127.0.0.1:{}/root", server->Port()).c_str());
    // An empty proxy makes curl ignore the proxy variables of the environment.
    curl.Set(CURLOPT_PROXY, "");
    // Curl does not copy this text, so body has to live until Perform is done.
    curl.Set(CURLOPT_POSTFIELDS, body.c_str());
    curl.Set(CURLOPT_ACCEPT_ENCODING, "gzip");
    curl.Set(
        CURLOPT_WRITEFUNCTION, +[](char*, size_t, size_t size, void*) { return size; });
    ASSERT_EQ(curl.Perform(), CURLE_OK);
    curl_off_t received = 0;
    // Counts the bytes as they were transferred, before unpacking.
    curl_easy_getinfo(curl.Handle(), CURLINFO_SIZE_DOWNLOAD_T, &received);
    EXPECT_LT(received, 100'000);
}

} // namespace
