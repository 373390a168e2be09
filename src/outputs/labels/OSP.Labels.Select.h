// Labels for the doors, drawers and fibres of OSP cables.
#pragma once

#include "outputs/labels/CableLabels.h"
#include "outputs/labels/LabelsDialog.h"

class Tfrm_PrintOSPLabelsSelect : public TLabelsDialog {
public:
    static TModalResult ShowLabelsSelect(QWidget* parent, const TOrmNodeArray& cables);

private:
    Tfrm_PrintOSPLabelsSelect(QWidget* parent, const TOrmNodeArray& cables);
    void BuildLabels() override;

    TCableLabelTexts FTexts;
    // The boxes are set in the constructor's body, where the calls to AddHeading fall between
    // them. The order of those calls, not of these fields, decides the order on the dialog.
    QCheckBox* cxcb_PrintShelfNos;
    QCheckBox* cxcb_PrintDoorLabels;
    QCheckBox* cxcb_PrintDrawerNos;
    QCheckBox* cxcb_PrintDrawerLabels;
    QCheckBox* cxcb_PrintEndSTACLabels;
};
