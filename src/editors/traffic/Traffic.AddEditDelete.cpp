#include "editors/traffic/Traffic.AddEditDelete.h"

TModalResult Tfrm_Traffic_AddEditDelete::ExecuteNew(QWidget* parent)
{
    return Tfrm_Traffic_AddEditDelete(parent, TEditMode::Add, {.SiteID = SiteData->Site.ID}).ShowModal();
}

TModalResult Tfrm_Traffic_AddEditDelete::ExecuteEdit(QWidget* parent, const TOrmTraffic& traffic)
{
    return Tfrm_Traffic_AddEditDelete(parent, TEditMode::Edit, traffic).ShowModal();
}

TModalResult Tfrm_Traffic_AddEditDelete::ExecuteDelete(QWidget* parent, const TOrmTraffic& traffic)
{
    return Tfrm_Traffic_AddEditDelete(parent, TEditMode::Delete, traffic).ShowModal();
}

Tfrm_Traffic_AddEditDelete::Tfrm_Traffic_AddEditDelete(QWidget* parent, TEditMode mode, const TOrmTraffic& traffic)
    : TRecordDialog(parent, mode, RecordTitle(mode, "Traffic", traffic.ID), TDialogKeys::None), FTraffic(traffic),
      edt_TrafficName(NewUpperCaseEdit("edt_TrafficName", traffic.TrafficName)),
      edt_CircuitName(NewUpperCaseEdit("edt_CircuitName", traffic.CircuitName)),
      mmo_Notes(new TMemo("mmo_Notes", traffic.Notes))
{
    btn_Ok->setObjectName("btn_OK");
    Body->addLayout(NewForm({
        {NewLabel("lbl_TrafficName", "Traffic Name"), edt_TrafficName},
        {NewLabel("lbl_CircuitName", "Circuit Name"), edt_CircuitName},
        {NewLabel("lbl_Notes", "Notes"), mmo_Notes},
    }));
}

void Tfrm_Traffic_AddEditDelete::OkClick()
{
    if (edt_TrafficName->text().isEmpty())
        return RefuseEntry("Must have a traffic name", edt_TrafficName);
    TOrmTraffic traffic = FTraffic;
    traffic.TrafficName = TextOf(edt_TrafficName);
    traffic.CircuitName = TextOf(edt_CircuitName);
    traffic.Notes = mmo_Notes->Text();
    CloseIfDone(Write(FTraffic, traffic), FailureText());
}
