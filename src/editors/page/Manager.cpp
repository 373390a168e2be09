/*
 * Builds a maximised dialog around a list that the derived class supplies, with one set of add,
 * edit and delete actions shared by menu, toolbar and double-click. Those actions go through the
 * virtual OpenDialog, and mrOk leads to Reload, which calls the virtual LoadRows. ShowManager does
 * the first load, so neither virtual runs while the object is still being constructed.
 */
#include "editors/page/Manager.h"

#include <QMenuBar>
#include <QToolBar>

TManagerBase::TManagerBase(QWidget* parent, const TDesign& design, TRecordListBase* list)
    : TDialog(parent, design.Title), FPlural(design.Plural), FList(list), StatusBar1(NewStatusBar())
{
    const auto editAction = [this](const TCommand& command, TEditMode mode) {
        QAction* action = NewAction(this, command, [this, mode] {
            if (OpenDialog(mode) == mrOk)
                Reload();
        });
        action->setEnabled(UserMayEdit);
        return action;
    };
    QAction* add = editAction({"act_Add", "&Add", design.AddHint, TGlyph::Add}, TEditMode::Add);
    QAction* edit = editAction({"act_Edit", "&Edit", design.EditHint, TGlyph::Edit}, TEditMode::Edit);
    QAction* remove = editAction({"act_Delete", "&Delete", design.DeleteHint, TGlyph::Delete}, TEditMode::Delete);
    QAction* exit = NewAction(this, {"act_Exit", "E&xit", "", TGlyph::Cancel}, [this] { done(Rejected); });
    connect(list, &TRecordListBase::RowDoubleClicked, edit, &QAction::trigger); // does nothing while it is disabled

    auto* menus = New<QMenuBar>("MainMenu");
    menus->addMenu(NewMenu(this, "mnu_File", {exit}, "&File"));
    menus->addMenu(NewMenu(this, Format("mnu_%s", FPlural), {add, edit, remove}, Format("&%s", FPlural)));
    layout()->setMenuBar(menus);

    auto* tools = New<QToolBar>("ToolBar1");
    tools->setIconSize({32, 32});
    tools->addActions({add, edit, remove});
    tools->addSeparator();
    tools->addAction(NewAction(this, {"act_Refresh", "Refresh", "", TGlyph::Refresh}, [this] { Reload(); }));

    Body->addWidget(tools);
    Body->addWidget(new TFilterBar(list));
    Body->addWidget(list);
    Body->addWidget(StatusBar1);
    btn_Ok->hide();
    btn_Cancel->hide();
    MakeSizeable(1202, 823);
    setWindowState(Qt::WindowMaximized);
}

TModalResult TManagerBase::ShowManager()
{
    Reload();
    return ShowModal();
}

void TManagerBase::Reload()
{
    // The status is kept until the count has been updated, so an error message appears over a list
    // and a count that already agree. TManager empties its list when a load fails, and the count
    // then reads 0.
    const TStatus loaded = LoadRows();
    StatusBar1->showMessage(Format("%s = %d", FPlural, FList->RowCount()));
    // The first load runs before the dialog is visible, so its error belongs to the parent widget.
    Succeeded(isVisible() ? this : parentWidget(), loaded, "Error retrieving records");
}
