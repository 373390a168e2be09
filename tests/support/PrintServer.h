// A real CUPS scheduler of the test's own, whose queue "Tape" has the driver of the Brother PT-P700.
// It holds six jobs at a time.
#pragma once

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

// Call before anything prints: from here on this process sees no scheduler but a TPrintServer.
void HideSystemPrinters();

// What the driver was given for one job.
struct TDriverJob {
    QStringList Options;
    QList<QImage> Pages; // with their resolution, and turned so that the tape runs from left to right
};

class TPrintServer {
public:
    TPrintServer();
    ~TPrintServer();

    // One of the CUPS commands, which must succeed. Gives what it printed.
    static QByteArray Run(const QString& command, const QStringList& arguments);
    void Stop();

    // Waits until the queue is empty, and gives the jobs since the last call.
    QList<TDriverJob> TakeJobs();

private:
    void Write(const QString& name, const QString& text) const;

    QTemporaryDir FFolder;
    QProcess FScheduler;
};
