/*
 * Creates the entries of the cable dialogs, lays them out and reads them back. A TFrameFields
 * creates its editors in the constructor, but AddTo must follow: it puts them into groups, ties
 * them to the shelf type and fills the entries that depend on it. From then on a new shelf type
 * renames, hides and refills those entries through ShelfTypeChange. Read turns the entries into
 * the start of one cable side, from which its ports are planned.
 */
#include "editors/cable/CableFields.h"

QGridLayout* NewFieldGrid(const std::vector<TFormRow>& fields)
{
    constexpr int perLine = 3;
    const char* widestLabels[perLine] = {"Pos/Drawer", "Faceplate", "Faceplates Count"};

    auto* grid = new QGridLayout;
    for (int index = 0; const auto& [label, editor] : fields) {
        const int line = index / perLine, place = index++ % perLine;
        const QFontMetrics metrics = label->fontMetrics();
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor->setAccessibleName(label->text());
        grid->addWidget(label, line, 2 * place);
        grid->addWidget(editor, line, 2 * place + 1);
        // Measured from a fixed text and not from the label at hand, as some labels get their text
        // later and separate grids must still line up.
        grid->setColumnMinimumWidth(2 * place, metrics.horizontalAdvance(widestLabels[place]) + metrics.height());
        grid->setColumnMinimumWidth(2 * place + 1, metrics.horizontalAdvance('x') * 20);
        grid->setColumnStretch(2 * place + 1, 1);
    }
    return grid;
}

TMirethComboBox* NewFixedList(const QString& name, const TTexts& items, const std::string& text, TCaseSense sense)
{
    auto* box = new TMirethComboBox(name, items, text);
    box->FixedList = true;
    box->FixedSense = sense;
    box->SetUpperCase();
    return box;
}

TFrameFields::TFrameFields(TPortType side) : FSide(side), FInfix(side == ptOSP ? "" : side == ptIFC_OSP ? "OS_" : "EQ_")
{
    const bool osp = side == ptOSP;
    te_Rack = NewUpperCaseEdit("te_" + FInfix + "Rack");
    cb_Termination = NewPickList("cb_" + FInfix + (osp ? "Termination" : "Term"), TermTypeCaptions, "LC/PC");
    cb_ShelfType =
        NewPickList("cb_" + FInfix + "ShelfType", osp ? OspShelfTypeList : IfcShelfTypeList, osp ? "3M" : "FOMS");
    lbl_SB = NewLabel("lbl_" + FInfix + "SB");
    se_SB = new TSpinEdit("se_" + FInfix + "SB");
    lbl_CDFVR = NewLabel("lbl_" + FInfix + "CDFVR");
    se_CDFVR = new TSpinEdit("se_" + FInfix + "CDFVR");
    se_StartPos = new TSpinEdit("se_" + FInfix + (osp ? "StartPos" : "PortPos"), 1);
    for (TSpinEdit* first : {se_SB, se_CDFVR, se_StartPos}) // so that counting on from there cannot overflow
        first->SetRange(INT32_MIN, INT32_MAX);
    lbl_Positions = NewLabel("lbl_" + FInfix + "Positions");
    cb_Positions = new TMirethComboBox("cb_" + FInfix + "Positions", PositionsList);
    cb_Interval = new TMirethComboBox("cb_" + FInfix + "Interval", {"1", "2"});
    lbl_CountDir = NewLabel("lbl_" + FInfix + "CountDir");
    cb_UpDown = NewPickList("cb_" + FInfix + "UpDown", {"UP", "DOWN"}, "UP");
}

void TFrameFields::AddTo(QBoxLayout* body)
{
    const auto label = [this](const char* name, const char* text) { return NewLabel("lbl_" + FInfix + name, text); };
    std::vector<TFormRow> place = {
        {label("Rack", "Rack"), te_Rack},
        {label("Term", "Term"), cb_Termination},
        {label("ShelfType", "Shelf Type"), cb_ShelfType},
        {lbl_SB, se_SB},
        {lbl_CDFVR, se_CDFVR},
        {label("StartPos", "Start Pos"), se_StartPos},
    };
    const std::vector<TFormRow> counting = {
        {lbl_Positions, cb_Positions},
        {label("Interval", "Interval"), cb_Interval},
        {lbl_CountDir, cb_UpDown},
    };

    if (FSide == ptOSP) {
        body->addWidget(NewGroup("grp_Fibres", "  Fibres Info  ", NewFieldGrid(place)));
        grp_Counting = NewGroup("grp_Counting", "", NewFieldGrid(counting));
        body->addWidget(grp_Counting);
    } else {
        for (const TFormRow& field : counting) {
            // Tab passes over these entries; a click still reaches them.
            field.Editor->setFocusPolicy(Qt::ClickFocus);
            place.push_back(field);
        }
        body->addWidget(FSide == ptIFC_OSP ? NewGroup("grp_3M", "  3M Side  ", NewFieldGrid(place))
                                           : NewGroup("grp_EQ", "  Equipment Side  ", NewFieldGrid(place)));
    }
    // The lambda holds the address of this object, which therefore must not move while the box
    // lives.
    QObject::connect(cb_ShelfType, &QComboBox::currentIndexChanged, cb_ShelfType, [this] { ShelfTypeChange(); });
    // The signal comes only when the choice changes, so the first shelf type is applied by hand,
    // once grp_Counting exists.
    ShelfTypeChange();
}

void TFrameFields::ShelfTypeChange()
{
    const TShelfLayout layout = ShelfLayoutOf(TShelfType(ShelfTypeIndex(TextOf(cb_ShelfType))));
    // A null text hides both label and editor: stBreakout has no CDFVRLabel, so se_CDFVR
    // disappears.
    const auto name = [](QLabel* label, QWidget* editor, const char* text) {
        label->setText(text);
        editor->setAccessibleName(text);
        label->setVisible(text);
        editor->setVisible(text);
    };
    name(lbl_SB, se_SB, layout.SBLabel);
    name(lbl_CDFVR, se_CDFVR, layout.CDFVRLabel);
    name(lbl_Positions, cb_Positions, layout.PositionsLabel);
    name(lbl_CountDir, cb_UpDown, layout.CountLabel);
    if (grp_Counting)
        grp_Counting->setTitle(layout.GroupCaption);

    // A change of shelf type overwrites what was entered in these four; rack, termination, start
    // position and direction stay.
    se_SB->SetValue(1);
    // Read takes this entry even while it is hidden, so an OSP side on a shelf without drawers
    // starts at 0 here.
    se_CDFVR->SetValue(FSide == ptOSP ? layout.FirstOspCDFVR : 1);
    cb_Positions->SetText(layout.Positions);
    cb_Interval->SetText(layout.Interval);
}

bool TFrameFields::Read(TCableSide& side) const
{
    // Starts from the defaults of TCreateRec; a direction other than UP counts down. The reads
    // below stop at the first failure and leave the side half filled, so the caller must not use
    // it then.
    side = {FSide, {.Rack = TextOf(te_Rack), .Step = TextOf(cb_UpDown) == "UP" ? 1 : -1}};
    TCreateRec& start = side.Start;
    return ReadCaption(cb_ShelfType, ShelfTypeCaptions, start.ShelfType) &&
           ReadCaption(cb_Termination, TermTypeCaptions, start.TermType) && ReadNumber(se_SB, start.SB) &&
           ReadNumber(se_CDFVR, start.CDFVR) && ReadNumber(se_StartPos, start.PortPos) &&
           ReadNumber(cb_Positions, start.Positions) && ReadNumber(cb_Interval, start.Interval);
}
