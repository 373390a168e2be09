#include "editors/page/RecordPage.h"

#include "model/uGlobals.h"

TRecordPage::TRecordPage(QWidget* parent) : QWidget(parent), Body(new QVBoxLayout(this))
{
    Body->setContentsMargins(6, 6, 6, 6);
}

bool TRecordPage::MayChangeSite()
{
    return UserMayEdit && SiteData->IsLoaded();
}

QAction* TRecordPage::NewEditAction(const TCommand& command, std::function<TModalResult()> openDialog)
{
    QAction* action = NewAction(this, command, [this, openDialog = std::move(openDialog)] {
        if (MayChangeSite() && openDialog() == mrOk)
            emit RefreshRequested();
    });
    action->setEnabled(false);
    return action;
}

void TRecordPage::Allow(QAction* editAction, bool applies)
{
    editAction->setEnabled(applies && MayChangeSite());
}
