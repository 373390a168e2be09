// ductora: the client.

#include "platform/os/Os.h"
#include "shell/Application.h"
#include "shell/Startup.h"

#include <iostream>

// Qt aborts when it finds no display, with advice about reinstalling.
static void ExplainMissingDisplay(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        std::cerr << message.toStdString() << '\n';
    if (type != QtFatalMsg)
        return;
    std::cerr << "Ductora needs a graphical display, and none could be opened.\n"
                 "Start it from a desktop, connect with \"ssh -X\", or put \"xvfb-run\" before the command for a "
                 "display that nobody sees.\n";
    // Leaves before Qt can abort, and without running destructors or exit handlers.
    std::_Exit(1);
}

int main(int argc, char** argv)
{
    AllowDarkStyle();
    // In place only while the application is constructed. Passing null brings back Qt's default
    // handler, so that a later fatal message is not explained as a missing display.
    qInstallMessageHandler(ExplainMissingDisplay);
    const TApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    return RunDuctora();
}
