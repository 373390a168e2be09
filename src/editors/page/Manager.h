// The base of the site manager and the user manager: all rows of a table, with commands to add, edit and delete.
#pragma once

#include "editors/page/RecordDialog.h"
#include "widgets/FilterBar.h"

class TManagerBase : public TDialog {
protected:
    struct TDesign {
        const char* Title;
        const char* Plural; // names the menu and the count
        const char* AddHint = "";
        const char* EditHint = "";
        const char* DeleteHint = "";
    };

    TManagerBase(QWidget* parent, const TDesign& design, TRecordListBase* list);

    // Opens the record dialog: for a new row, or for the selected one if there is one.
    virtual TModalResult OpenDialog(TEditMode mode) = 0;
    virtual TStatus LoadRows() = 0;

    void Reload();
    TModalResult ShowManager();

private:
    const char* FPlural;
    TRecordListBase* FList;
    QStatusBar* StatusBar1;
};

// TEditor is the record dialog, with its ExecuteNew, ExecuteEdit and ExecuteDelete.
template <class T, class TEditor>
class TManager : public TManagerBase {
protected:
    TManager(QWidget* parent, const TDesign& design, TRecordList<T>* list, std::string_view order = {})
        : TManagerBase(parent, design, list), FList(list), FOrder(order)
    {
    }

    TRecordList<T>* const FList;

private:
    TModalResult OpenDialog(TEditMode mode) override
    {
        if (mode == TEditMode::Add)
            return TEditor::ExecuteNew(this);
        const T* row = FList->FirstSelected();
        if (!row)
            return mrAbort;
        return mode == TEditMode::Edit ? TEditor::ExecuteEdit(this, *row) : TEditor::ExecuteDelete(this, *row);
    }

    TStatus LoadRows() override
    {
        const TID selectedID = FList->FirstSelected() ? FList->FirstSelected()->ID : 0;
        const auto rows = SiteData->Client.RetrieveList<T>(FOrder);
        FRows = rows.ValueOr({});
        FList->SetRows(FRows);
        FList->SelectWhere([&](const T& row) { return row.ID == selectedID; });
        if (!FList->FirstSelected())
            FList->SelectFirstRow();
        return rows.Status();
    }

    std::string_view FOrder;
    std::vector<T> FRows;
};
