#include "shell/HttpDownloader.h"

#include "platform/rest/HttpsGet.h"

#include <QFile>
#include <QProgressBar>
#include <QTimer>

#include <future>

THttpDownloader::THttpDownloader(const QString& caption)
    : TDialog(nullptr, caption), FStatusPanel(NewLabel("FStatusPanel", "Waiting for connection")),
      FProgressBar(New<QProgressBar>("FProgressBar"))
{
    FStatusPanel->setFrameShape(QFrame::StyledPanel);
    FStatusPanel->setAlignment(Qt::AlignCenter);
    FStatusPanel->setMinimumSize(490, 48);
    FProgressBar->setRange(0, 0);
    FProgressBar->setTextVisible(false);
    Body->addWidget(FStatusPanel);
    Body->addWidget(FProgressBar);
    btn_Ok->hide();
}

void THttpDownloader::UpdateProgress(std::int64_t bytes, std::int64_t total)
{
    FProgressBar->setVisible(total > 0);
    if (total < 1)
        return FStatusPanel->setText(Format("Downloaded %d bytes", bytes));
    FStatusPanel->setText(Format("Download @ %d%% (%d of %d bytes)", bytes * 100 / total, bytes, total));
    FProgressBar->setRange(0, 1000); // its numbers have 32 bits
    FProgressBar->setValue(int(bytes * 1000 / total));
}

TStatus DownloadFile(const QString& caption, const std::string& address, const QString& fileName)
{
    QFile file(fileName);
    const auto fileFailure = [&] { return Refused((fileName + ": " + file.errorString()).toStdString()); };
    if (!file.open(QIODevice::WriteOnly))
        return fileFailure();

    // The worker never waits for the window: it only counts, and the window looks at the counts.
    std::atomic<std::int64_t> bytes = 0, total = 0;
    std::atomic<bool> cancelled = false;
    const TDownload download{.Address = address,
                             .FollowRedirects = true,
                             .Receive =
                                 [&](std::string_view block, std::int64_t announced) {
                                     total = announced;
                                     bytes += std::ssize(block);
                                     return file.write(block.data(), std::ssize(block)) == std::ssize(block);
                                 },
                             .Cancelled = &cancelled};
    std::future<TStatus> worker = std::async(std::launch::async, HttpsGet, download);

    THttpDownloader window(caption);
    QTimer timer;
    timer.callOnTimeout([&] {
        if (bytes > 0)
            window.UpdateProgress(bytes, total);
        if (worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            window.accept();
    });
    timer.start(50);
    cancelled = window.ShowModal() != mrOk;

    TStatus outcome = worker.get();
    if (cancelled)
        return Refused("Download terminated by user");
    if (file.error() != QFile::NoError || !file.flush())
        return fileFailure();
    return outcome;
}
