/*
 * Prepares the process and runs the tests. The offscreen platform and the printer socket are set
 * before the application object is built, because Qt chooses its platform at that moment. The
 * fixed C locale keeps number and date texts from following the machine's settings.
 */
#include "shell/Application.h"
#include "support/PrintServer.h"
#include "support/Programs.h"

#include <QLocale>
#include <QPalette>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    UseOffscreenPlatform("configfile=" + SourcePath("tests/data/screen.json"));
    HideSystemPrinters();
    const TApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (qEnvironmentVariableIsSet("DUCTORA_DARK")) {
        QPalette dark(QColor(53, 53, 53));
        dark.setColor(QPalette::Base, QColor(35, 35, 35));
        dark.setColor(QPalette::Highlight, QColor(48, 140, 198));
        dark.setColor(QPalette::PlaceholderText, Qt::gray);
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            dark.setColor(QPalette::Disabled, role, Qt::gray);
        QApplication::setPalette(dark);
    }
    return RUN_ALL_TESTS();
}
