// Labels for IFC cables and the shelves that they end on.
#pragma once

#include "outputs/labels/CableLabels.h"
#include "outputs/labels/LabelsDialog.h"

// A dialog whose tick boxes choose which of the texts from FTexts become labels. The constructor
// is private, so callers go through ShowLabelsSelect. The boxes are created by the member
// initializers, in the order declared here, once the base dialog exists.
class TIFCLabelsSelect : public TLabelsDialog {
public:
    static TModalResult ShowLabelsSelect(QWidget* parent, const TOrmNodeArray& cables);

private:
    TIFCLabelsSelect(QWidget* parent, const TOrmNodeArray& cables);
    void BuildLabels() override;

    TCableLabelTexts FTexts;
    QCheckBox* cb_IFC_Labels = AddCheckBox("cb_IFC_Labels", "IFC Labels");
    QCheckBox* cb_Shelf_Numbers = AddCheckBox("cb_Shelf_Numbers", "Shelf Numbers");
    QCheckBox* cb_Route_Labels = AddCheckBox("cb_Route_Labels", "Route Labels");
    QCheckBox* cb_FacePlate_Numbers = AddCheckBox("cb_FacePlate_Numbers", "Faceplate Numbers");
};
