// The base of the five record pages. A page shows rows of the site cache, and its menus open the dialogs that change
// them; it never talks to the server itself.
#pragma once

#include "model/uSiteData.h"
#include "widgets/Dialog.h"

class TRecordListBase;

class TRecordPage : public QWidget {
    Q_OBJECT

public:
    // A refresh calls the first, reloads the cache, and calls the second. In between, the page's rows are dangling.
    virtual void SaveSelection() = 0;
    virtual void LoadFromSiteData() = 0;

    // Whether this user may change records, and there is a loaded site to change.
    static bool MayChangeSite();

    // A command that opens a dialog which writes. The site is refreshed when that closes with OK.
    QAction* NewEditAction(const TCommand& command, std::function<TModalResult()> openDialog);

    // Enables such a command if it applies and MayChangeSite. Call it for each as their menu opens.
    static void Allow(QAction* editAction, bool applies = true);

signals:
    void RefreshRequested();

protected:
    explicit TRecordPage(QWidget* parent);

    // Fills a page that has one list: its filter, the list, and the line below.
    void ShowFilteredList(TRecordListBase* list, QStatusBar* statusBar);

    QVBoxLayout* Body;
};
