// The base of the dialogs that change all selected ports in one batch. Their editors start from the first port.
#pragma once

#include "editors/batch/BatchPlans.h"
#include "editors/page/Entries.h"
#include "model/Changes.h"
#include "widgets/Dialog.h"

class TBatchDialogBase : public TDialog {
protected:
    TBatchDialogBase(QWidget* parent, const TPortArray& ports, const QString& title, QString failureText,
                     TDialogKeys keys = TDialogKeys::None);

    void AddEditor(const QString& label, QWidget* editor);

    // Each closes the dialog, or shows the failure and leaves it open.
    void SavePorts(std::string_view columns, const TPortChange& change);
    void SavePlan(const TPortPlan& plan);

    const TPortArray& FPortArray;
    const TOrmTable* FBatchTable = &TOrmPort::Table();

private:
    QString FFailureText;
    QFormLayout* FForm;
};

template <class TSelf>
class TBatchDialog : public TBatchDialogBase {
public:
    static TModalResult Execute(QWidget* parent, const TPortArray& ports)
    {
        return ports.empty() ? mrAbort : TSelf(parent, ports).ShowModal();
    }

protected:
    using TBatchDialogBase::TBatchDialogBase;
};
