// Downloads a file on a thread of its own, under a window that shows the progress and offers Cancel.
#pragma once

#include "widgets/Dialog.h"

class QProgressBar;

class THttpDownloader : public TDialog {
public:
    explicit THttpDownloader(const QString& caption);

    // `total` is below 1 when the server did not announce it.
    void UpdateProgress(std::int64_t bytes, std::int64_t total);

private:
    QLabel* FStatusPanel;
    QProgressBar* FProgressBar;
};

// After a failure or a cancel the file holds what had arrived.
TStatus DownloadFile(const QString& caption, const std::string& address, const QString& fileName);
