// The bases of the dialogs that add, edit and delete OSP and IFC cables.
#pragma once

#include "editors/cable/CableFields.h"
#include "editors/page/RecordDialog.h"

#include <list>

// The cable's own entries at the top and its notes at the bottom.
class TCableDialog : public TRecordDialog {
protected:
    TCableDialog(QWidget* parent, TEditMode mode, const char* noun, TOrmNode cable, const TCableFields& fields,
                 TDialogKeys keys = TDialogKeys::EnterAndEscape);

    // The cable as it is entered. Nothing, after a message, when an entry is wrong.
    std::optional<TOrmNode> BuildNode() const;

    const TOrmNode FNode;
    const TCableFields FFields;
    QGridLayout* CableGrid;
    QLabel* lbl_ListNote; // below CableGrid
    QVBoxLayout* Middle;  // between the two groups

private:
    TMemo* mo_Notes;
};

class TCableAddDialog : public TCableDialog {
protected:
    TCableAddDialog(QWidget* parent, const char* noun, TEnumNode kind, const TCableFields& fields,
                    std::initializer_list<TPortType> sides);

private:
    void OkClick() override;
    void SaveCable(const TOrmNode& cable, TPortPlan ports);

    std::list<TFrameFields> FFrames;
};

// Changes only the cable's row. The server deletes a cable's ports with it.
class TCableEditDialog : public TCableDialog {
protected:
    // `typeNote` is what the server could not give the list of types.
    TCableEditDialog(QWidget* parent, TEditMode mode, const char* noun, const TOrmNode& cable, QLabel* typeLabel,
                     QComboBox* type, const std::string& typeNote = {}, TDialogKeys keys = TDialogKeys::EnterAndEscape);

private:
    void OkClick() override;
};
