// The entries of the cable dialogs: those that describe the cable, and those that place one side of it on a frame.
#pragma once

#include "editors/cable/CablePlan.h"
#include "editors/page/Entries.h"

#include <QGridLayout>

// Three to a line, in columns that line up from one group to the next whatever the labels say.
QGridLayout* NewFieldGrid(const std::vector<TFormRow>& fields);

// Takes only what begins an item, and in upper case.
TMirethComboBox* NewFixedList(const QString& name, const TTexts& items, const std::string& text, TCaseSense sense);

struct TCableFields {
    TMirethComboBox* StacA;
    TMirethComboBox* StacB;
    const char* NumberLabel = "Cable No";
    TSpinEdit* Number;
    QComboBox* Fibres;
    QComboBox* Route;
    QLabel* TypeLabel;
    QComboBox* Type;
    TTexts ListNotes = {}; // what the server could not give the lists
};

class TFrameFields {
public:
    // The names are those of the OSP dialog, with "OS_" or "EQ_" in them for a side of an IFC cable.
    explicit TFrameFields(TPortType side);
    Q_DISABLE_COPY_MOVE(TFrameFields)

    // The groups that hold the entries, which own them from then on.
    void AddTo(QBoxLayout* body);

    bool Read(TCableSide& side) const;

private:
    void ShelfTypeChange();

    const TPortType FSide;
    const QString FInfix;
    QLineEdit* te_Rack;
    QComboBox* cb_Termination;
    QComboBox* cb_ShelfType;
    QLabel* lbl_SB;
    TSpinEdit* se_SB;
    QLabel* lbl_CDFVR;
    TSpinEdit* se_CDFVR;
    TSpinEdit* se_StartPos;
    QLabel* lbl_Positions;
    TMirethComboBox* cb_Positions;
    TMirethComboBox* cb_Interval;
    QLabel* lbl_CountDir;
    QComboBox* cb_UpDown;
    QGroupBox* grp_Counting = nullptr; // an IFC side has one group for everything
};
