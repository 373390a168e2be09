// The base of the dialogs that add, edit or delete one record. They work on a copy of the row.
#pragma once

#include "model/Changes.h"
#include "widgets/Dialog.h"

enum class TEditMode { Add, Edit, Delete };

// "New Site", "Edit Site (7)", "Delete Site (7)"; without the brackets when no ID is given.
QString RecordTitle(TEditMode mode, const char* noun, TID id = 0);

class TRecordDialog : public TDialog {
protected:
    TRecordDialog(QWidget* parent, TEditMode mode, const QString& title,
                  TDialogKeys keys = TDialogKeys::EnterAndEscape);

    // In the logged-in user's name, by the mode. An edit writes the comma-separated columns, or all of them.
    template <class T>
    TStatus Write(const T& loaded, T entered, std::string_view columns = {}) const
    {
        if (FMode == TEditMode::Delete)
            return DeleteRecord(*SiteData, loaded);
        entered.EditedBy = SiteData->User.UName;
        if (FMode == TEditMode::Edit)
            return UpdateRecord(SiteData->Client, loaded, entered, columns);
        entered.CreatedBy = entered.EditedBy;
        return AddRecord(SiteData->Client, entered).Status();
    }

    // "Error adding record", and so on by the mode.
    QString FailureText(const char* noun = "record") const;

    // Says what the server could not give the lists to pick from, so that a short or empty list is not taken for all
    // there is. Hidden while there is nothing to say, and in delete mode, which offers no list.
    QLabel* NewListNote(const TTexts& notes);
    void SetListNote(QLabel* note, const TTexts& notes) const;

    // In delete mode the record can be seen but not changed.
    void showEvent(QShowEvent* event) override;

    const TEditMode FMode;
};

// For a dialog that needs a record and was given none: says so, and gives mrAbort.
TModalResult RecordNotAssigned(QWidget* parent);

QGroupBox* NewNotesGroup(TMemo* notes);
