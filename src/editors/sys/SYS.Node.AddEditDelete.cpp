#include "editors/sys/SYS.Node.AddEditDelete.h"

#include "widgets/mirethComboBox.h"

TModalResult TSYSNodeAddEditDelete::ExecuteNew(QWidget* parent)
{
    return TSYSNodeAddEditDelete(parent, TEditMode::Add, {.SiteID = SiteData->Site.ID, .Node = enSYS},
                                 SiteData->GetNodeTypes())
        .ShowModal();
}

TModalResult TSYSNodeAddEditDelete::ExecuteEdit(QWidget* parent, const TOrmNode* system)
{
    return system ? TSYSNodeAddEditDelete(parent, TEditMode::Edit, *system, SiteData->GetNodeTypes()).ShowModal()
                  : RecordNotAssigned(parent);
}

TModalResult TSYSNodeAddEditDelete::ExecuteDelete(QWidget* parent, const TOrmNode* system)
{
    return system ? TSYSNodeAddEditDelete(parent, TEditMode::Delete, *system, SiteData->GetNodeTypes()).ShowModal()
                  : RecordNotAssigned(parent);
}

TSYSNodeAddEditDelete::TSYSNodeAddEditDelete(QWidget* parent, TEditMode mode, const TOrmNode& system,
                                             const TSuggestions& types)
    : TRecordDialog(parent, mode, RecordTitle(mode, "System")), FSystem(system),
      edt_NodeName(NewEdit("edt_NodeName", system.NodeName)),
      cb_NodeType(new TMirethComboBox("cb_NodeType", types.Texts, system.NodeType)),
      mo_Notes(new TMemo("mo_Notes", system.Notes))
{
    edt_NodeName->setPlaceholderText("eg. TA00BHF+008S7SC");
    auto* fields = new QVBoxLayout;
    fields->addLayout(NewForm({
        {NewLabel("lbl_Name", "Name"), edt_NodeName},
        {NewLabel("lbl_Type", "Type"), cb_NodeType},
    }));
    fields->addWidget(NewListNote({types.Note}));
    Body->addWidget(NewGroup("grp_System", "  System  ", fields));
    Body->addWidget(NewNotesGroup(mo_Notes));
}

void TSYSNodeAddEditDelete::OkClick()
{
    if (edt_NodeName->text().isEmpty())
        return RefuseEntry("System name must have a value", edt_NodeName);
    if (cb_NodeType->currentText().isEmpty())
        return RefuseEntry("System type must have a value", cb_NodeType);

    TOrmNode system = FSystem;
    system.SetNodeType(TextOf(cb_NodeType));
    system.NodeName = TextOf(edt_NodeName);
    system.Notes = mo_Notes->Text();
    Succeeded(this, Write(FSystem, system), FailureText("system"));
    done(mrOk); // after a failure too: the refresh shows what the server holds
}
