/*
 * Pairs one or two source ports with the ports picked in the tree and moves the patches there on
 * OK. A new pick and a click on Swap both lead to ShowPreview. The preview and Plan take their
 * ports from Targets(), so what is stored is the order last shown.
 */
#include "editors/patch/Patch.Move.h"

#include "widgets/Theme.h"

#include <QCheckBox>

TModalResult TPatch_Move::Execute(QWidget* parent, const TPortArray& ports)
{
    // The constructor reads ports[0], so an empty array must be turned away before it.
    return ports.empty() ? mrAbort : TPatch_Move(parent, ports).ShowModal();
}

TPatch_Move::TPatch_Move(QWidget* parent, const TPortArray& ports)
    : TPatchDialog(parent, "Move Patches"), FSourceA(ports[0]), FSourceB(ports.size() == 2 ? ports[1] : nullptr),
      FPicker(new TTargetPicker("vstPatchMove")), lbl_ToPortA(NewPortLine("lbl_ToPortA")),
      lbl_ToPortB(NewPortLine("lbl_ToPortB")), cb_Swap(New<QCheckBox>("cb_Swap", "Swap"))
{
    auto* from = new QVBoxLayout;
    from->addWidget(NewPortLine("lbl_FromPortA", FSourceA));
    from->addWidget(NewPortLine("lbl_FromPortB", FSourceB));

    auto* to = new QGridLayout;
    to->addWidget(lbl_ToPortA, 0, 0);
    to->addWidget(lbl_ToPortB, 1, 0);
    to->addWidget(cb_Swap, 0, 1, 2, 1);
    to->setColumnStretch(0, 1);

    Body->addWidget(NewGroup("pnl_FromInfo", " Current Position to move FROM", from));
    Body->addWidget(FPicker, 1);
    Body->addWidget(NewGroup("pnl_Preview", "Position to move TO", to));
    MakeSizeable(1100, 750);

    connect(FPicker, &TTargetPicker::TargetsChanged, this, &TPatch_Move::ShowPreview);
    connect(cb_Swap, &QCheckBox::toggled, this, &TPatch_Move::ShowPreview);
}

QLabel* TPatch_Move::NewPortLine(const QString& name, const TOrmPort* port)
{
    QLabel* label = NewLine(name, 21, PortText(port));
    QPalette red = label->palette();
    // The number has blue in its high byte and red in its low one, so 0x0000D7 is a red of 215. In
    // dark mode it is lightened to stand out from the background; a factor of 100 leaves it as it
    // is.
    red.setColor(QPalette::WindowText, ColourFromBgr(0x0000D7).lighter(IsDarkMode() ? 170 : 100));
    label->setPalette(red);
    return label;
}

std::array<const TOrmPort*, 2> TPatch_Move::Targets() const
{
    auto targets = FPicker->Targets();
    // With a single row picked the box has no effect. Swapping then would put null in the first
    // place, and Plan would refuse a move that does have its target.
    if (cb_Swap->isChecked() && FPicker->TwoRowsPicked())
        std::swap(targets[0], targets[1]);
    return targets;
}

void TPatch_Move::ShowPreview()
{
    const auto [targetA, targetB] = Targets();
    lbl_ToPortA->setText(MarkedPortText(targetA));
    lbl_ToPortB->setText(MarkedPortText(targetB));
}

TResult<TPortPlan> TPatch_Move::Plan() const
{
    const auto [targetA, targetB] = Targets();
    if (!targetA)
        return Refused("First patch does not have a target port");
    // One source needs only the first target, so a second picked port is left out of the plan.
    if (!FSourceB)
        return PlanPatchMove({{FSourceA, targetA}});
    if (!targetB)
        return Refused("Second patch does not have a target port");
    return PlanPatchMove({{FSourceA, targetA}, {FSourceB, targetB}});
}

void TPatch_Move::OkClick()
{
    Apply(Plan(), "Error moving patches");
}
