// The fixture of tests that work the main window, on the site "KBTX" of a real local store.
#pragma once

#include "shell/Ductora.Main.h"
#include "support/Gui.h"

class TWindowTest : public TStoreTest {
protected:
    // Opens the main window for the user "tester" in this role, with SiteID chosen. Store the site's rows first.
    void Open(const std::string& role = "User");

    // Brings the list's tab to the front.
    QAbstractItemView& List(const QString& name) const;
    // The page that holds the list.
    QWidget& PageOf(const QString& listName) const;

    TID SiteID = AddSite("KBTX", "Kingsbridge");
    std::unique_ptr<TDuctora_Main> Window;
};
