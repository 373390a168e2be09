/*
 * Supplies the layout shared by the record pages and the gate in front of their writing commands:
 * an action is enabled through Allow, and triggering it may end in RefreshRequested.
 */
#include "editors/page/RecordPage.h"

#include "model/uGlobals.h"
#include "widgets/FilterBar.h"

TRecordPage::TRecordPage(QWidget* parent) : QWidget(parent), Body(new QVBoxLayout(this))
{
    Body->setContentsMargins(6, 6, 6, 6);
}

void TRecordPage::ShowFilteredList(TRecordListBase* list, QStatusBar* statusBar)
{
    Body->setSpacing(0);
    auto* filter = new TFilterBar(list);
    Body->addWidget(filter);
    Body->addWidget(list, 1);
    Body->addWidget(statusBar);
    setTabOrder(WidgetsOf(filter->layout()).last(), list);
}

bool TRecordPage::MayChangeSite()
{
    return UserMayEdit && SiteData->IsLoaded();
}

QAction* TRecordPage::NewEditAction(const TCommand& command, std::function<TModalResult()> openDialog)
{
    QAction* action = NewAction(this, command, [this, openDialog = std::move(openDialog)] {
        // Checked again here, since the site may have been unloaded after Allow enabled the
        // action. The dialog then does not open.
        if (MayChangeSite() && openDialog() == mrOk)
            emit RefreshRequested();
    });
    // Stays disabled until a call to Allow.
    action->setEnabled(false);
    return action;
}

void TRecordPage::Allow(QAction* editAction, bool applies)
{
    editAction->setEnabled(applies && MayChangeSite());
}
