// The application object, with the look and the pictures that every window needs.
#pragma once

#include <QApplication>

// Call before the application is made, to work the windows with no display: for the tests and the benchmark.
void UseOffscreenPlatform(const QString& options = {});

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};
