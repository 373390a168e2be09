/*
 * Offers the label kinds for a set of OSP cables and turns the ticked ones into fitted labels. The
 * constructor ties FTexts to the cables, and BuildLabels, called by the base class on OK, asks it
 * only for the texts that a ticked box needs. The blocks of BuildLabels run in the order in which
 * the labels come out.
 */
#include "outputs/labels/OSP.Labels.Select.h"

#include "model/uSiteData.h"

TModalResult Tfrm_PrintOSPLabelsSelect::ShowLabelsSelect(QWidget* parent, const TOrmNodeArray& cables)
{
    return Tfrm_PrintOSPLabelsSelect(parent, cables).ShowModal();
}

Tfrm_PrintOSPLabelsSelect::Tfrm_PrintOSPLabelsSelect(QWidget* parent, const TOrmNodeArray& cables)
    : TLabelsDialog(parent, "Select OSP Cable Labels", "cxbtn_"), FTexts(SiteData->Client, cables)
{
    AddHeading("cxLabel1", "Door Labels");
    cxcb_PrintShelfNos = AddCheckBox("cxcb_PrintShelfNos", "Shelf Numbers");
    cxcb_PrintDoorLabels = AddCheckBox("cxcb_PrintDoorLabels", "Cable Labels");
    AddHeading("cxLabel2", "Drawer Labels");
    cxcb_PrintDrawerNos = AddCheckBox("cxcb_PrintDrawerNos", "Drawer Numbers");
    cxcb_PrintDrawerLabels = AddCheckBox("cxcb_PrintDrawerLabels", "Cable Labels");
    cxcb_PrintEndSTACLabels = AddCheckBox("cxcb_PrintEndSTACLabels", "End STAC Labels");
}

void Tfrm_PrintOSPLabelsSelect::BuildLabels()
{
    if (cxcb_PrintShelfNos->isChecked())
        AddFittedLabels(Read(FTexts.BuildShelfLabels({st3M, stFACT, stFOMS, stMFPS}), "shelf numbers"));

    if (cxcb_PrintDrawerNos->isChecked() || cxcb_PrintDoorLabels->isChecked() || cxcb_PrintDrawerLabels->isChecked()) {
        // One read serves three boxes, so a failure is reported once, and all three kinds are then
        // left out.
        const TOspCableTexts texts = Read(FTexts.BuildCableLabels(), "cable labels and drawer numbers");
        if (cxcb_PrintDrawerNos->isChecked())
            AddFittedLabels(texts.Drawers);
        // With both boxes ticked the cable texts are added twice, one full set for the doors and
        // then one for the drawers.
        for (const QCheckBox* place : {cxcb_PrintDoorLabels, cxcb_PrintDrawerLabels}) {
            if (place->isChecked())
                AddFittedLabels(texts.Cables);
        }
    }

    if (cxcb_PrintEndSTACLabels->isChecked())
        AddFittedLabels(Read(FTexts.BuildFibreLabels(), "end STAC labels"));
}
