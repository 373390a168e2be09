// The reader of an answer that is not UTF-8 whole: it reads as QJsonDocument does, but leaves out of a list of texts
// those that are not UTF-8, and names them.

#include "platform/rest/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gmock/gmock.h>

namespace {

// The place and the readable text of each, as gtest can print them.
using TLeftOut = std::vector<std::pair<size_t, std::string>>;

std::string Written(const QJsonValue& value)
{
    return value.isUndefined() ? "undefined"
                               : QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

TEST(LenientJson, ReadsAsQJsonDocumentDoesButForTheTextsThatItLeavesOut)
{
    const struct {
        std::string Json;
        std::string Read; // as QJsonDocument reads it; none where the answer is refused
        TLeftOut LeftOut;
    } cases[] = {
        // A key that is not UTF-8 refuses the answer, also past an escaped quote.
        {"{\"\\\"\xFF\":1}", "", {}},
        {"{\"ok\":[\"\xFF\"],\"a\\\\\\\"b\xFF\":2}", "", {}},
        // A control character within a text, which QJsonDocument takes, in a key or in any text.
        {"[\"\xFF\",\"a\tb\"]", R"(["a\tb"])", {{0, "\uFFFD"}}},
        {"{\"result\":[[\"KBTX\",\"A\x01"
         "B\",\"\xE9\"],true]}",
         R"({"result":[["KBTX","A\u0001B"],true]})",
         {{2, "\uFFFD"}}},
        {"{\"k\nx\":[\"\xFF\"]}", R"({"k\nx":[]})", {{0, "\uFFFD"}}},
        {"[\"\\u00e9\t\\\"\",\"\t\xFF\"]", R"(["é\t\""])", {{1, "\t\uFFFD"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QByteArray::fromStdString(c.Json).toHex().toStdString());
        std::vector<TForeignText> leftOut;
        const QJsonValue read = ParseJsonLeavingOut(c.Json, leftOut);
        TLeftOut named;
        for (const TForeignText& text : leftOut)
            named.push_back({text.Index, text.Readable});
        const QJsonValue expected = c.Read.empty()
                                        ? QJsonValue(QJsonValue::Undefined)
                                        : QJsonDocument::fromJson(QByteArray::fromStdString('[' + c.Read + ']'))[0];
        EXPECT_EQ(read, expected) << Written(read) << " for " << Written(expected);
        EXPECT_EQ(named, c.LeftOut);
    }
}

} // namespace
