/*
 * Lets the user tick kinds of IFC labels and adds the ticked ones to the report, in a fixed order.
 * The texts are queried through SiteData's client, so SiteData must exist before the dialog is
 * made.
 */
#include "outputs/labels/IFC.Labels.Select.h"

#include "model/uSiteData.h"
#include "outputs/labels/Labels.Tools.h"

TModalResult TIFCLabelsSelect::ShowLabelsSelect(QWidget* parent, const TOrmNodeArray& cables)
{
    // The dialog is a temporary that lives until ShowModal returns.
    return TIFCLabelsSelect(parent, cables).ShowModal();
}

TIFCLabelsSelect::TIFCLabelsSelect(QWidget* parent, const TOrmNodeArray& cables)
    : TLabelsDialog(parent, "Select IFC Cable Labels", "cxbtn_"), FTexts(SiteData->Client, cables)
{
}

void TIFCLabelsSelect::BuildLabels()
{
    // stSystem is not in the set, so shelves of that kind get no number label.
    constexpr TShelfTypes allButSystems = {st3M,       stFACT,    stFOMS,    stMFPS,  stBlock, stODF,
                                           stBreakout, stOFTP_3F, stOFTP_4F, stSlack, stFMT};

    if (cb_IFC_Labels->isChecked()) {
        for (const auto& [title, endA, endB] : Read(FTexts.BuildIFCLabels(), "IFC labels")) {
            // One for each end, with that end on top.
            AddIFCCableLabel(FReport, title, endA, endB);
            AddIFCCableLabel(FReport, title, endB, endA);
        }
    }
    if (cb_Shelf_Numbers->isChecked())
        AddFittedLabels(Read(FTexts.BuildShelfLabels(allButSystems), "shelf numbers"));
    if (cb_Route_Labels->isChecked())
        AddFittedLabels(Read(FTexts.BuildRouteLabels(), "route labels"));
    if (cb_FacePlate_Numbers->isChecked())
        AddFittedLabels(Read(FTexts.BuildFacePlateLabels(), "faceplate numbers"));
}
