// SYSTEMNOCASE, as the connections that TDatabase opens have it: the order and the ties of an installation's server.

#include "platform/base/Files.h"
#include "server/Database.h"
#include "support/Programs.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <ranges>

namespace {

using namespace std::string_literals;
using testing::IsEmpty;

struct TRanked {
    int Rank;
    std::string Text;
};

// Texts in that server's order, those of one rank tied, as tests/data/systemnocase-order.tsv holds them.
std::vector<TRanked> ServersOrder()
{
    std::vector<TRanked> texts;
    const QByteArray file = ReadWholeFile(SourcePath("tests/data/systemnocase-order.tsv")).value();
    for (const QByteArray& line : file.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        texts.push_back({fields[0].toInt(), QByteArray::fromHex(fields.value(1)).toStdString()});
    }
    return texts;
}

std::string Hex(const std::string& text)
{
    return QByteArray::fromStdString(text).toHex().toStdString();
}

// Enough of a long list of faults to show what they are.
std::vector<std::string> First(const std::vector<std::string>& faults)
{
    return {faults.begin(), faults.begin() + std::ptrdiff_t(std::min<size_t>(faults.size(), 10))};
}

class Collation : public testing::Test {
protected:
    // In a table whose text column has the collation, the texts in the given order.
    void Store(const std::vector<std::string>& texts) const
    {
        Database.Run("CREATE TABLE Texts(ID INTEGER PRIMARY KEY, Text TEXT COLLATE SYSTEMNOCASE)");
        for (size_t id = 0; id < texts.size(); ++id)
            Database.Run("INSERT INTO Texts VALUES(?,?)", {std::int64_t(id), std::string_view(texts[id])});
    }

    std::vector<std::int64_t> Numbers(std::string_view sql, const std::vector<TValue>& values = {}) const
    {
        std::vector<std::int64_t> numbers;
        TStatement statement = Database.Prepare(sql);
        statement.Bind(values);
        while (statement.Step()) {
            for (int column = 0; column < statement.ColumnCount(); ++column)
                numbers.push_back(std::get<std::int64_t>(statement.Column(column)));
        }
        return numbers;
    }

    TDatabase Database{":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE};
};

TEST_F(Collation, OrdersAndTiesTheTextsAsAnInstallationsServerDoes)
{
    const std::vector<TRanked> order = ServersOrder();
    ASSERT_EQ(order.size(), 2354);
    std::vector<std::string> texts;
    for (const TRanked& ranked : order | std::views::reverse)
        texts.push_back(ranked.Text);
    Store(texts); // the server's last first, so that a sort has something to do
    const auto rank = [&](std::int64_t id) { return order[order.size() - 1 - size_t(id)].Rank; };
    const auto text = [&](std::int64_t id) { return Hex(order[order.size() - 1 - size_t(id)].Text); };

    // Each text and the one after it in the server's order: = and < as the server has them.
    std::vector<std::string> wrong;
    const std::vector<std::int64_t> pairs =
        Numbers("SELECT a.ID, b.ID, a.Text = b.Text, a.Text < b.Text FROM Texts a JOIN Texts b ON b.ID = a.ID - 1");
    for (size_t at = 0; at < pairs.size(); at += 4) {
        const bool tied = rank(pairs[at]) == rank(pairs[at + 1]);
        if (pairs[at + 2] != tied || pairs[at + 3] != !tied)
            wrong.push_back(fmt::format("{} {} {}", text(pairs[at]), tied ? "=" : "<", text(pairs[at + 1])));
    }
    EXPECT_EQ(pairs.size(), 4 * (order.size() - 1));
    EXPECT_THAT(First(wrong), IsEmpty()) << wrong.size() << " of " << order.size() - 1 << " neighbours";

    // A sort, and then the index, which is made by one and keeps to the collation's order in every lookup.
    const auto ranksSorted = [&] {
        std::vector<int> ranks;
        for (const std::int64_t id : Numbers("SELECT ID FROM Texts ORDER BY Text"))
            ranks.push_back(rank(id));
        return ranks;
    };
    EXPECT_TRUE(std::ranges::is_sorted(ranksSorted()));
    Database.Run("CREATE INDEX ByText ON Texts(Text)");
    EXPECT_TRUE(std::ranges::is_sorted(ranksSorted()));
    std::vector<std::string> foundWrong;
    for (const TRanked& ranked : order) {
        const auto tied = std::ranges::count(order, ranked.Rank, &TRanked::Rank);
        const std::vector<std::int64_t> found =
            Numbers("SELECT COUNT(*) FROM Texts WHERE Text=?", {std::string_view(ranked.Text)});
        if (found != std::vector<std::int64_t>{tied})
            foundWrong.push_back(fmt::format("{} finds {} of {}", Hex(ranked.Text), found.at(0), tied));
    }
    EXPECT_THAT(First(foundWrong), IsEmpty()) << foundWrong.size() << " of " << order.size() << " texts";
}

// A collation that is no order, or whose = is not one with it, leaves an index that finds the wrong rows or none.
TEST_F(Collation, PutsAnyBytesInOneOrderAndTiesNoTwoThatAreNotTheSameText)
{
    // Characters, and pieces that are not UTF-8: stray and cut-off bytes, a surrogate, a long form and one past
    // U+10FFFF.
    const std::string pieces[] = {"a",
                                  "A",
                                  "\xC3\xA9",
                                  "e",
                                  "\xE9",
                                  "\xFF",
                                  "\xFE",
                                  "\xC3",
                                  "\x80",
                                  "\xE2\x82\xAC",
                                  "\xE2\x82",
                                  "\0"s,
                                  "\xF0\x9F\x98\x80",
                                  "\xF0\x9F\x98",
                                  "\xED\xA0\x80",
                                  "\xC1\x81",
                                  "\xEF\xBF\xBD",
                                  "\xF4\x90\x80\x80",
                                  "\xC3\x9F"};
    std::mt19937 random(7);
    // Two that are not UTF-8 tie only where they differ in the case of letters alone, and neither ties with the
    // character that it may have been meant as, nor with U+FFFD, which a reader shows for it.
    std::vector<std::string> texts = {"\xFF", "\xFE", "\xEF\xBF\xBD", "\xE9", "\xC3\xA9", "E", "A\xFF", "a\xFF"};
    const std::pair<size_t, size_t> distinct[] = {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {3, 5}, {6, 0}};
    while (texts.size() < 150) {
        std::string text;
        for (size_t count = random() % 4; count > 0; --count)
            text += pieces[random() % std::size(pieces)];
        texts.push_back(text);
    }
    Store(texts);

    const size_t n = texts.size();
    std::vector<int> order(n * n); // -1, 0 or 1 for each pair
    const std::vector<std::int64_t> pairs =
        Numbers("SELECT a.ID, b.ID, (a.Text > b.Text) - (a.Text < b.Text), a.Text = b.Text FROM Texts a, Texts b");
    ASSERT_EQ(pairs.size(), 4 * n * n);
    std::vector<std::string> faults;
    for (size_t at = 0; at < pairs.size(); at += 4) {
        order[size_t(pairs[at]) * n + size_t(pairs[at + 1])] = int(pairs[at + 2]);
        if (pairs[at + 3] != (pairs[at + 2] == 0))
            faults.push_back(fmt::format("= is not < nor >: {} {}", Hex(texts[pairs[at]]), Hex(texts[pairs[at + 1]])));
    }
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = 0; b < n; ++b) {
            const int ab = order[a * n + b];
            if (ab != -order[b * n + a])
                faults.push_back(fmt::format("not the other way round: {} {}", Hex(texts[a]), Hex(texts[b])));
            for (size_t c = 0; c < n && ab <= 0; ++c) {
                const int bc = order[b * n + c], ac = order[a * n + c];
                if (bc <= 0 && (ac > 0 || (ab == 0 && bc == 0 && ac != 0)))
                    faults.push_back(
                        fmt::format("not transitive: {} {} {}", Hex(texts[a]), Hex(texts[b]), Hex(texts[c])));
            }
        }
    }
    for (const auto& [a, b] : distinct) {
        if (order[a * n + b] == 0)
            faults.push_back(fmt::format("tied: {} {}", Hex(texts[a]), Hex(texts[b])));
    }
    if (order[6 * n + 7] != 0)
        faults.push_back("not tied: 41FF 61FF");
    EXPECT_THAT(First(faults), IsEmpty()) << faults.size() << " faults";
}

} // namespace
