#include "Bench.h"

#include "model/Connection.h"
#include "model/uConfig.h"
#include "platform/rest/HttpTransport.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace {

constexpr int LeastReads = 50;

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

} // namespace

void MeasureServer(TID siteID)
{
    THttpTransport transport(Config->Server, Config->Port);
    ReportMedian("read_us", [&] { return SmallReads(transport, [] { return true; }); });

    std::atomic<bool> stop = false, failed = false;
    std::atomic<int> loads = 0;
    std::jthread loader([&] {
        TRestClient client(CreateModel(), std::make_unique<THttpTransport>(Config->Server, Config->Port));
        while (!stop) {
            failed = !client.RetrieveList<TOrmPort>("SiteID=?", {siteID});
            if (failed)
                return;
            ++loads;
        }
    });
    // Each run lasts over at least two whole loads, so that it meets every step of the loading.
    ReportMedian("read_loaded_us", [&] {
        const int from = loads;
        return SmallReads(transport, [&] { return failed || loads >= from + 3; });
    });
    stop = true;
    if (failed)
        throw std::runtime_error("Loading the site failed");
}
