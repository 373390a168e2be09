#include "shell/Application.h"

#include "platform/os/Os.h"
#include "widgets/Theme.h"
#include "widgets/uResources.h"

#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <iostream>

namespace {

// Fusion is the one style that has a dark form everywhere. There it outlines an empty check box black on black.
class TStyle : public QProxyStyle {
public:
    TStyle() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != PE_IndicatorCheckBox || !button || !IsDarkMode())
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        QStyleOptionButton outlined = *button;
        outlined.palette.setColor(QPalette::Window, Qt::lightGray);
        QProxyStyle::drawPrimitive(element, &outlined, painter, widget);
    }
};

// The offscreen platform remarks on every window and menu.
void PrintUnlessChatter(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith("This plugin does not support") && !message.contains("XDG_RUNTIME_DIR"))
        std::cerr << message.toStdString() << '\n';
}

} // namespace

void UseOffscreenPlatform(const QString& options)
{
    qputenv("QT_QPA_PLATFORM", ("offscreen:" + options).toLocal8Bit());
    qInstallMessageHandler(PrintUnlessChatter);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    KeepFreedMemory();
    setApplicationName("Ductora");
    setDesktopFileName("ductora");
    setStyle(new TStyle);
    Resources = std::make_unique<TResources>();
    setWindowIcon(Resources->il_App_128x128);
    installEventFilter(this);
}

TApplication::~TApplication()
{
    Resources.reset();
}

// A dialog or menu that has closed takes no more input. Qt would still give it the keys and clicks that were waiting,
// such as the second half of a double click on its button.
bool TApplication::eventFilter(QObject* receiver, QEvent* event)
{
    if (!event->isInputEvent() || !receiver->isWidgetType())
        return false;
    const QWidget* window = static_cast<QWidget*>(receiver)->window();
    return window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}
