#include "support/WindowTest.h"

#include "model/uGlobals.h"

#include <QApplication>
#include <QTabWidget>

void TWindowTest::Open(const std::string& role)
{
    CurrentUserID = AddUser("tester", role);
    Window = std::make_unique<TDuctora_Main>();
    Window->showMaximized();
    QApplication::processEvents();
    Drive([&] { Window->SelectSite(SiteID); });
}

QAbstractItemView& TWindowTest::List(const QString& name) const
{
    Find<QTabWidget>(*Window, "PageControl1").setCurrentWidget(&PageOf(name));
    QApplication::processEvents();
    return Find<QAbstractItemView>(*Window, name);
}

QWidget& TWindowTest::PageOf(const QString& listName) const
{
    QWidget* widget = &Find(*Window, listName);
    while (!qobject_cast<TRecordPage*>(widget))
        widget = widget->parentWidget();
    return *widget;
}
