#include "Bench.h"

#include "model/Connection.h"
#include "model/uConfig.h"
#include "platform/rest/HttpTransport.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <atomic>
#include <optional>
#include <thread>

namespace {

constexpr int LeastReads = 50;
constexpr int SideBySide = 4;  // whole loads at once
constexpr int Colleagues = 24; // loading without pause beside the reads of one port
constexpr int PortReads = 200; // enough for a p99

// In microseconds, the mean of a run of the smallest read that a client makes. The run lasts at least until `done`.
double SmallReads(ITransport& transport, const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    int reads = 0;
    while (reads < LeastReads || !done()) {
        const auto answer = transport.Exchange({"GET", "/root", "SELECT ID FROM Site LIMIT 1"});
        if (!answer || answer->Status != 200)
            throw std::runtime_error("A small read failed");
        ++reads;
    }
    return double(timer.nsecsElapsed()) / 1e3 / reads;
}

// Loaders 0, 1, … each have an address of loopback of their own, 127.0.0.2, 127.0.0.3, …, so that the server takes
// them for as many machines.
std::string AddressOf(int loader)
{
    return fmt::format("127.0.0.{}", 2 + loader);
}

size_t Discard(char*, size_t, size_t size, void*)
{
    return size;
}

// In milliseconds, a read from that address of loopback; none when it fails. The answer is not parsed, so that only
// the server is timed.
std::optional<double> TimedRead(const std::string& query, const std::string& from)
{
    TCurl curl({});
    curl.Set(CURLOPT_URL, fmt::format("http://{}:{}/root", Config->Server, Config->Port).c_str());
    curl.Set(CURLOPT_INTERFACE, ("host!" + from).c_str());
    curl.Set(CURLOPT_CUSTOMREQUEST, "GET");
    curl.Set(CURLOPT_POSTFIELDS, query.c_str());
    curl.Set(CURLOPT_WRITEFUNCTION, Discard);
    QElapsedTimer timer;
    timer.start();
    if (curl.Perform() != CURLE_OK || curl.Status() != 200)
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e6;
}

std::string LoadQuery(TID siteID)
{
    return fmt::format("SELECT * FROM Port WHERE SiteID={}", siteID);
}

// In milliseconds, a whole load of the site; none when it fails.
std::optional<double> LoadSite(TID siteID, const std::string& from)
{
    return TimedRead(LoadQuery(siteID), from);
}

// The slowest of so many reads that start together, each from its own address, over the same read alone.
double SideBySideOverAlone(const std::string& query)
{
    const auto alone = TimedRead(query, AddressOf(0));
    std::array<std::optional<double>, SideBySide> times;
    {
        std::vector<std::jthread> readers;
        readers.reserve(SideBySide);
        for (int reader = 0; reader < SideBySide; ++reader)
            readers.emplace_back([&, reader] { times[size_t(reader)] = TimedRead(query, AddressOf(reader)); });
    }
    double slowest = 0;
    for (const auto& time : times) {
        if (!alone || !time)
            throw std::runtime_error("A read side by side failed");
        slowest = std::max(slowest, *time);
    }
    return slowest / *alone;
}

// In milliseconds, the p99 of reads of one port by its ID, as a client reads a row, while the colleagues load the whole
// site again and again, each from an address of its own. The reads come from yet another address, whose loads of the
// figures before would otherwise count against it. They go on until each colleague has ended two loads on average, so
// that they meet every step of the loading. A load that the server turns away for the time being is sent again a
// little later, as a colleague would; a read that fails is a failure.
double PortReadsBesideLoads(TID siteID)
{
    TRestClient client(CreateModel(), std::make_unique<THttpTransport>(Config->Server, Config->Port));
    const auto read = client.Retrieve<TOrmPort>("SiteID=?", {siteID});
    if (!read)
        throw std::runtime_error("Reading a port of the site failed");
    const std::optional<TOrmPort>& first = *read;
    if (!first)
        throw std::runtime_error("The site has no port");
    const TID portID = first->ID;
    const std::string reader = AddressOf(Colleagues);

    std::atomic<bool> stop = false;
    std::atomic<int> loads = 0;
    std::vector<std::jthread> loaders;
    loaders.reserve(Colleagues);
    for (int loader = 0; loader < Colleagues; ++loader)
        loaders.emplace_back([&, loader] {
            while (!stop) {
                if (LoadSite(siteID, AddressOf(loader)))
                    ++loads;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    const auto stopLoading = qScopeGuard([&] { stop = true; });

    std::vector<double> times;
    times.reserve(PortReads);
    QElapsedTimer timer;
    timer.start();
    while (std::ssize(times) < PortReads || loads < 2 * Colleagues) {
        // Bounded, since loads that the server keeps turning away would never add up.
        if (timer.elapsed() > 120'000)
            throw std::runtime_error("The loads beside the reads of one port did not end in time");
        const auto time = TimedRead(fmt::format("SELECT * FROM Port WHERE ID={} LIMIT 1", portID), reader);
        if (!time)
            throw std::runtime_error("Reading one port beside the loads failed");
        times.push_back(*time);
    }
    std::ranges::sort(times);
    return times[times.size() * 99 / 100];
}

} // namespace

void MeasureServer(TID siteID)
{
    THttpTransport transport(Config->Server, Config->Port);
    ReportMedian("read_us", [&] { return SmallReads(transport, [] { return true; }); });

    std::atomic<bool> stop = false, failed = false;
    std::atomic<int> loads = 0;
    {
        std::jthread loader([&] {
            TRestClient client(CreateModel(), std::make_unique<THttpTransport>(Config->Server, Config->Port));
            while (!stop) {
                failed = !client.RetrieveList<TOrmPort>("SiteID=?", {siteID});
                if (failed)
                    return;
                ++loads;
            }
        });
        const auto stopLoading = qScopeGuard([&] { stop = true; });
        // Each run lasts over at least two whole loads, so that it meets every step of the loading.
        ReportMedian("read_loaded_us", [&] {
            const int from = loads;
            return SmallReads(transport, [&] { return failed || loads >= from + 3; });
        });
    }
    if (failed)
        throw std::runtime_error("Loading the site failed");

    ReportMedian("side_by_side", [&] { return SideBySideOverAlone(LoadQuery(siteID)); });
    // SQLite sorts them in memory, so that each allocates as it goes.
    const std::string sort = fmt::format(
        "SELECT COUNT(*) AS N FROM (SELECT Notes||Rack||PortNo||ID AS k FROM Port WHERE SiteID={} GROUP BY k)", siteID);
    ReportMedian("sorts_side_by_side", [&] { return SideBySideOverAlone(sort); });

    Report("read_beside_24_ms", PortReadsBesideLoads(siteID));

    // It stores the name that the site already has, so that the benchmark changes nothing. The answer is a table of one
    // row, [{"SiteName":…}], whose row is what the edit sends.
    const auto name =
        transport.Exchange({"GET", "/root", fmt::format("SELECT SiteName FROM Site WHERE ID={}", siteID)});
    if (!name || name->Status != 200 || name->Body.size() < 2)
        throw std::runtime_error("Reading the site's name failed");
    const TRequest edit{"PUT", fmt::format("/root/Site/{}", siteID), name->Body.substr(1, name->Body.size() - 2),
                        TEffect::Writes};
    // The loads come from the edit's own address, as those of colleagues behind one address do.
    stop = false;
    std::vector<std::jthread> loaders;
    loaders.reserve(SideBySide);
    for (int loader = 0; loader < SideBySide; ++loader)
        loaders.emplace_back([&] {
            while (!stop && !failed) {
                if (!LoadSite(siteID, Config->Server))
                    failed = true;
            }
        });
    const auto stopLoading = qScopeGuard([&] { stop = true; });
    ReportMedian("edit_loaded_ms", [&] {
        // Each edit a while after the one before, so that they meet the loads at different steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QElapsedTimer timer;
        timer.start();
        const auto answer = transport.Exchange(edit);
        if (failed || !answer || answer->Status != 200)
            throw std::runtime_error("An edit beside the loads failed");
        return double(timer.nsecsElapsed()) / 1e6;
    });
}
