/*
 * Lays out the form of a batch dialog and hands the port writes planned from its entries to
 * StorePlan, whose outcome decides whether the dialog closes.
 */
#include "editors/batch/BatchDialog.h"

TBatchDialogBase::TBatchDialogBase(QWidget* parent, const TPortArray& ports, const QString& title, QString failureText,
                                   TDialogKeys keys)
    : TDialog(parent, title, "Ok", keys), FPortArray(ports), FFailureText(std::move(failureText)), FForm(NewForm({}))
{
    Body->addStrut(fontMetrics().horizontalAdvance('x') * 40); // room for the title
    Body->addLayout(FForm);
}

void TBatchDialogBase::AddEditor(const QString& label, QWidget* editor)
{
    editor->setAccessibleName(label);
    // The label takes the editor's object name from after its first underscore: "cb_Traffic" gives
    // "lbl_Traffic".
    FForm->addRow(NewLabel("lbl_" + editor->objectName().section('_', 1), label), editor);
}

void TBatchDialogBase::SavePorts(std::string_view columns, const TPortChange& change)
{
    SavePlan(PlanPortEdit(FPortArray, columns, change, SiteData->User.UName));
}

void TBatchDialogBase::SavePlan(const TPortPlan& plan)
{
    CloseIfDone(StorePlan(*SiteData, plan, FBatchTable), FFailureText);
}
