// Thousands of damaged answers into the client, and of damaged requests into the local store. Mostly a job for the
// sanitizers: nothing may crash or hang.

#include "model/PortPlan.h"
#include "support/Recording.h"
#include "support/StoreTest.h"

#include <random>

namespace {

// Damages text by random edits. Callers of Below draw from the same generator as the edits, so
// what a round gets depends on the draws before it: adding or dropping one shifts the damage in
// the rounds that follow.
class TMutator {
public:
    // Makes one to three edits, as Below(3) gives 0 to 2. They work in place one after the other,
    // so a later edit may damage what an earlier one put in.
    std::string Mutated(std::string text)
    {
        for (size_t edits = 1 + Below(3); edits > 0; --edits)
            Edit(text);
        return text;
    }

    // Gives 0 to limit - 1. The limit must not be 0, which is why positions are drawn from the
    // size plus one: an empty text then gives Below(1), which is 0.
    size_t Below(size_t limit) { return FRandom() % limit; }

private:
    void Edit(std::string& text)
    {
        // Among them are the largest and smallest signed 64-bit integers, 2^64, a number too large
        // for a double, half a surrogate pair, a byte that UTF-8 never has, and brackets and
        // quotes that unbalance the text.
        static const TTexts tokens = {"null",
                                      "true",
                                      "-1",
                                      "0",
                                      "12",
                                      "256",
                                      "1e999",
                                      "0.5",
                                      "9223372036854775807",
                                      "-9223372036854775808",
                                      "18446744073709551616",
                                      "\"\"",
                                      "\"x\"",
                                      "[]",
                                      "{}",
                                      "[[[[",
                                      "\\",
                                      "\\u0000",
                                      "\\ud800",
                                      "\xFF",
                                      "\"",
                                      "'",
                                      ":(",
                                      "):",
                                      "?",
                                      ";",
                                      ",",
                                      "@"};
        // May be the size itself, one past the last byte. The string calls below accept that
        // position: erase then removes nothing, and the replace in case 2 appends a byte.
        const size_t at = Below(text.size() + 1);
        const std::string& token = tokens[Below(tokens.size())];
        switch (Below(8)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            text.erase(at, Below(12));
            break;
        case 2:
            text.replace(at, 1, 1, char(Below(256)));
            break;
        case 3:
            // substr makes a copy first, so the text can take in a piece of itself, of up to 79
            // bytes.
            text.insert(at, text.substr(Below(text.size() + 1), Below(80)));
            break;
        case 4:
            text.insert(at, token);
            break;
        default: // a whole value, so that the text mostly stays JSON and reaches the code behind the parser
            // Draws 5 to 7 land here. In {"a":1,"b":2} with at = 0, the colon is at 4 and the
            // comma at 6, so one character is replaced, giving for example {"a":null,"b":2}. With
            // no colon from there on, the text stays as it is; with no comma or brace after the
            // colon, the length is huge and replace stops at the end of the text.
            if (const size_t colon = text.find(':', at); colon != text.npos)
                text.replace(colon + 1, text.find_first_of(",}", colon) - colon - 1, token);
        }
    }

    std::mt19937 FRandom{2026};
};

using Mutations = TStoreTest;

TEST_F(Mutations, OfAnswersGiveAFailureWithAMessageOrUsableRows)
{
    TMutator mutator;
    // The scripted server reads this by reference at each request, so setting it picks the
    // recorded answer that the next calls get.
    std::string answerName;
    TRestClient client(CreateModel(), std::make_unique<TScriptedServer>([&](const TRequest&) {
                           TAnswer answer = Recorded(answerName).Answer;
                           std::string& part = answer.Location.empty() ? answer.Body : answer.Location;
                           part = mutator.Mutated(part);
                           return answer;
                       }));

    const auto readPorts = [&] {
        const auto ports = client.RetrieveList<TRecorded<TOrmPort>>();
        for (const TOrmPort& port : ports.ValueOr({}))
            EXPECT_NE(port.GetPortLabel() + port.GetTermTypeText() + port.GetShelfTypeText() + port.GetPortDirText(),
                      "");
        return ports.Status();
    };
    // The name picks the recorded answer, so it has to be one that the recording knows. The two
    // plain site lists make the same call on different answers.
    const std::pair<const char*, std::function<TStatus()>> calls[] = {
        {"list by bound value", readPorts},
        {"server time", [&] { return client.Connect({}); }},
        {"list, no rows", [&] { return client.RetrieveList<TRecorded<TOrmSite>>().Status(); }},
        {"list, order only", [&] { return client.RetrieveList<TRecorded<TOrmSite>>().Status(); }},
        {"one row by ID", [&] { return client.Retrieve<TRecorded<TOrmUsers>>("ID=?", {1}).Status(); }},
        {"add a site", [&] { return client.Add(TOrmSite()).Status(); }},
        {"batch of adds", [&] { return StorePorts(client, TPortPlan(4, TPortWrite::Add({}))); }},
        {"batch of updates", [&] { return StorePorts(client, {TPortWrite::Release({}, "")}); }},
        {"site list, all sites", [&] { return ISiteService(client).ListSelect(false).Status(); }},
        {"STAC list", [&] { return ISiteService(client).ListStacs().Status(); }},
        {"delete a node", [&] { return INodeService(client).Delete(1); }},
        {"update with an unknown column", [&] { return client.Update(TOrmPort()); }},
    };
    for (const auto& [name, call] : calls) {
        answerName = name;
        int failures = 0;
        for (int round = 0; round < 1000; ++round) {
            const TStatus outcome = call();
            failures += !outcome;
            ASSERT_TRUE(outcome || !outcome.Failure().Message.empty()) << name;
        }
        // Some damage leaves an answer usable, but with 200 failures or fewer in 1000 rounds the
        // edits would hardly be reaching the code that reads it.
        EXPECT_GT(failures, 200) << name;
    }
}

TEST_F(Mutations, OfRequestsAreAnsweredAndChangeNothingWhenRefused)
{
    const auto store = *TRecordStore::Open(DatabaseFile, CreateModel(), {std::chrono::seconds(1)});
    const TDatabase observer(DatabaseFile, SQLITE_OPEN_READONLY);
    // SQLite changes data_version on a connection when another one has committed. Values compare
    // only within one connection, so the observer stays open throughout and writes nothing itself.
    const auto version = [&] {
        TStatement statement = observer.Prepare("PRAGMA data_version");
        statement.Step();
        return statement.Column(0);
    };

    TMutator mutator;
    for (const TRecordedExchange& exchange : Recording()) {
        for (int round = 0; round < 150; ++round) {
            TRequest request = exchange.Request;
            // A request without a body has its path damaged; one with a body, in one round of ten.
            std::string& part = request.Body.empty() || mutator.Below(10) == 0 ? request.Path : request.Body;
            part = mutator.Mutated(part);
            const TValue before = version();
            const int status = store->Exchange(request)->Status;
            // A status of 400 or more is a refusal, after which nothing may have been committed.
            // An accepted request may well have changed rows.
            ASSERT_TRUE(status < 400 || version() == before) << request.Path << ' ' << request.Body;
        }
        ASSERT_OK(store->Exchange(exchange.Request));
    }

    // Whatever got in can be read again.
    EXPECT_THAT(Sql("PRAGMA integrity_check"), ElementsAre("ok"));
    EXPECT_OK(Client->RetrieveList<TOrmPort>());
    EXPECT_OK(Client->RetrieveList<TOrmNode>());
    EXPECT_OK(SiteService->ListSelect(false));
}

} // namespace
