#include "editors/sys/SYS.Ports.Add.Splitter.h"

#include "editors/sys/SYS.Ports.Add.h"

#include <QEvent>

TSYSPortsAdd_Splitter::TSideFields::TSideFields(const QString& suffix, const QString& caption, int firstPort,
                                                int numPorts)
    : Rack(NewUpperCaseEdit("cxte_Rack" + suffix)), Shelf(new TSpinEdit("cxse_Shelf" + suffix)),
      FirstPort(new TSpinEdit("cxse_FirstPort" + suffix, firstPort)),
      NumPorts(new TSpinEdit("cxse_NumPorts" + suffix, numPorts)),
      TermType(new TMirethComboBox("cxcb_TermType" + suffix, {}, "LC/APC")),
      Group(NewGroup("grp" + suffix, caption,
                     NewForm({
                         {NewLabel("lbl_Rack" + suffix, "Rack"), Rack},
                         {NewLabel("lbl_Shelf" + suffix, "Shelf"), Shelf},
                         {NewLabel("lbl_FirstPort" + suffix, "First Port"), FirstPort},
                         {NewLabel("lbl_NumPorts" + suffix, "Num Ports"), NumPorts},
                         {NewLabel("lbl_TermType" + suffix, "Termination"), TermType},
                     })))
{
    Rack->setPlaceholderText("5A6");
    FirstPort->setToolTip(PortRunHint);
    NumPorts->setToolTip(PortRunHint);
}

bool TSYSPortsAdd_Splitter::TSideFields::Read(TSplitterSide& side) const
{
    side.Rack = TextOf(Rack);
    return ReadNumber(Shelf, side.Shelf) && ReadNumber(FirstPort, side.FirstPort) &&
           ReadNumber(NumPorts, side.NumPorts) && ReadCaption(TermType, TermTypeCaptions, side.TermType);
}

TModalResult TSYSPortsAdd_Splitter::Execute(QWidget* parent, const TOrmNode* system)
{
    return system ? TSYSPortsAdd_Splitter(parent, *system).ShowModal() : RecordNotAssigned(parent);
}

TSYSPortsAdd_Splitter::TSYSPortsAdd_Splitter(QWidget* parent, const TOrmNode& system)
    : TDialog(parent, "Add Splitter Ports", "Add"), FSystem(system), FInputs("_IN", "  Inputs  ", 1, 12),
      FOutputs("_OUT", "  Outputs  ", 13, 24), cxm_Notes(new TMemo("cxm_Notes"))
{
    btn_Ok->setObjectName("cxbtn_Ok");
    btn_Cancel->setObjectName("cxbtn_Cancel");
    FOutputs.Shelf->setToolTip(SubShelfHint);

    auto* sides = new QHBoxLayout;
    sides->addWidget(FInputs.Group);
    sides->addWidget(FOutputs.Group);
    Body->addLayout(sides);
    Body->addLayout(NewForm({{NewLabel("lbl_Notes", "Notes"), cxm_Notes}}));

    // The outputs are usually on the inputs' shelf, so they follow it; never the other way round.
    connect(FInputs.Shelf->lineEdit(), &QLineEdit::textChanged, FOutputs.Shelf->lineEdit(), &QLineEdit::setText);
    connect(FInputs.Rack, &QLineEdit::textEdited, FOutputs.Rack, &QLineEdit::setText);
    FInputs.Rack->installEventFilter(this);
}

bool TSYSPortsAdd_Splitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FInputs.Rack && event->type() == QEvent::KeyRelease)
        FOutputs.Rack->setText(FInputs.Rack->text());
    return TDialog::eventFilter(watched, event);
}

void TSYSPortsAdd_Splitter::OkClick()
{
    TSplitterSide inputs, outputs;
    if (!FInputs.Read(inputs) || !FOutputs.Read(outputs))
        return;
    const TResult<TPortPlan> plan =
        BuildSplitterPorts(NewSystemPort(FSystem, cxm_Notes->Text(), SiteData->User.UName), inputs, outputs);
    if (!plan)
        return RefuseEntry(Qs(plan.Failure().Message),
                           (inputs.NumPorts > outputs.NumPorts ? FInputs : FOutputs).NumPorts);
    Succeeded(this, StorePlan(*SiteData, *plan), "Failed to add system ports");
    done(mrOk); // after a failure too: the refresh shows what was stored
}
