#include "shell/Application.h"

#include "widgets/uResources.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Ductora");
    setDesktopFileName("ductora");
    setStyle("Fusion"); // the one style that has a dark form everywhere
    Resources = std::make_unique<TResources>();
    setWindowIcon(Resources->il_App_128x128);
}

TApplication::~TApplication()
{
    Resources.reset();
}
