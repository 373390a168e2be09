#include "shell/Application.h"
#include "support/Programs.h"

#include <QLocale>
#include <QPalette>
#include <gmock/gmock.h>

// The offscreen platform remarks on every window and menu.
static void PrintUnlessChatter(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith("This plugin does not support") && !message.contains("XDG_RUNTIME_DIR"))
        std::cerr << message.toStdString() << '\n';
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    qInstallMessageHandler(PrintUnlessChatter);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + SourcePath("tests/data/screen.json").toLocal8Bit());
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
