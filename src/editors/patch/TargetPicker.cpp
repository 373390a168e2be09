/*
 * Lets the user pick up to two target ports from a tree that five buttons narrow to one type of
 * port. A button goes through SetFilter to FillTargetTree, which fills the model and widens the
 * columns. A change of selection goes through PickTargets, which stores IDs and emits
 * TargetsChanged; the owner then asks Targets() for the ports.
 */
#include "editors/patch/TargetPicker.h"

#include "model/uSiteData.h"
#include "widgets/CellDelegate.h"
#include "widgets/Controls.h"
#include "widgets/TreeList.h"

#include <map>

namespace {

const struct {
    const char* Name;
    const char* Caption;
    std::optional<TPortType> Type;
} Filters[] = {
    {"btn_All", "All", std::nullopt},           {"btn_OSP", "OSP", ptOSP}, {"btn_IFC_OSP", "IFC OSP Side", ptIFC_OSP},
    {"btn_IFC_EQU", "IFC SYS Side", ptIFC_EQU}, {"btn_EQU", "SYS", ptSYS},
};

void MarkChosen(QPushButton* button, bool chosen)
{
    QFont font = button->font();
    font.setBold(chosen);
    font.setUnderline(chosen);
    button->setFont(font);
}

} // namespace

TTargetPicker::TTargetPicker(const QString& treeName)
    : FForm(NewForm({})), FModel(new TTargetModel(this)),
      FTree(new TTreeList(treeName, FModel, TTargetModel::HeaderColumns(), "No Records"))
{
    FTree->Header().SetTwoLines(true);
    FTree->setItemDelegate(new TCellDelegate(0xCECECE, FTree));
    FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FTree->setAccessibleName("Patch To");

    FForm->setContentsMargins(0, 0, 0, 0);
    setLayout(FForm);
    AddRow(NewLabel("lbl_Filter", "Filter"), CreateFilterPanel());
    AddRow(NewLabel("lbl_PatchTo", "Patch To"), FTree);
    // Needs the buttons that CreateFilterPanel has made, so it comes after the rows are added. It
    // also does the first filling of the tree.
    SetFilter(FFilterButtons.front(), std::nullopt);

    connect(FTree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TTargetPicker::PickTargets);
}

void TTargetPicker::AddRow(QLabel* label, QWidget* content)
{
    FForm->addRow(label, content);
}

QWidget* TTargetPicker::CreateFilterPanel()
{
    auto* panel = New<QWidget>("pnl_Top");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& filter : Filters) {
        QPushButton* button = FFilterButtons.emplace_back(NewButton(filter.Name, filter.Caption));
        MarkChosen(button, true); // its widest, so that the buttons keep their places
        button->setMinimumWidth(button->sizeHint().width() + 12);
        row->addWidget(button);
        // The type is copied into the handler, which therefore does not depend on the loop
        // variable.
        connect(button, &QPushButton::clicked, this, [this, button, type = filter.Type] { SetFilter(button, type); });
    }
    row->addStretch();
    return panel;
}

void TTargetPicker::SetFilter(const QPushButton* chosen, std::optional<TPortType> type)
{
    for (QPushButton* button : FFilterButtons)
        MarkChosen(button, button == chosen);
    FTypeFilter = type;
    FillTargetTree();
}

void TTargetPicker::ClearTargetTree()
{
    FModel->SetPorts({});
}

// A reset of the model drops the selection without a signal.
void TTargetPicker::FillTargetTree()
{
    FModel->SetPorts(SiteData->Ports, FTypeFilter);
    for (int column = 0; column < FModel->columnCount(); ++column) {
        // The first column also holds the indentation, here counted for two levels, which takes
        // room from the text.
        const int indent = column == 0 ? 2 * FTree->indentation() : 0;
        const QString longest = TCellDelegate::OneLine(FModel->LongestText(column));
        // The longest text comes from a sample and is chosen by its length, not its width, so the
        // extra W leaves some slack.
        FTree->Header().MakeRoom(column, indent + fontMetrics().horizontalAdvance(longest + 'W'));
    }
}

void TTargetPicker::PickTargets()
{
    // From top to bottom, by parent row and row. A third row is enough to know that there are too many.
    std::map<std::pair<int, int>, const TOrmPort*> rows;
    // The key sorts the rows as they stand in the tree and makes a row that lies in several ranges
    // count once. Port row 3 under node row 0 is {0, 3}; a node's own row has -1 as its parent, so
    // nodes come before ports.
    for (const QItemSelectionRange& range : FTree->selectionModel()->selection()) {
        const QModelIndex parent = range.parent();
        for (int row = range.top(); row <= range.bottom() && rows.size() <= 2; ++row)
            rows[{parent.row(), row}] = FModel->PortRecOf(FModel->index(row, 0, parent));
    }

    // Node rows count here too, although they give no target.
    FTwoRowsPicked = rows.size() == 2;
    FTargetIDs = {};
    for (size_t count = 0; const auto& [place, port] : rows) {
        // Three rows leave both IDs at 0, so too large a selection picks nothing. A node's row
        // does not use up a place: a node and a port together give the port as first target.
        if (port && rows.size() <= 2)
            FTargetIDs[count++] = port->ID;
    }
    emit TargetsChanged();
}

std::array<const TOrmPort*, 2> TTargetPicker::Targets() const
{
    // Looked up at each call, so the pointers come from the site data of the moment and not from
    // that of the click.
    return {SiteData->PortByID.Find(FTargetIDs[0]), SiteData->PortByID.Find(FTargetIDs[1])};
}
