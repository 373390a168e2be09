// The IFC page: the site's inter-facility cables, and their fibres with both sides in one row.
#pragma once

#include "editors/page/NodePage.h"

// The first two are also the Side of a column of the fibre list.
enum class TFibreSide { Osp = 1, Equipment, Both };

// The columns that each side of a fibre shows, in their order. The side gives each its band and its menu.
TColumns<TOrmPort> FibreSideColumns();

// For the fibres of these OSP-side ports: both ends of the patches on that side, fibre by fibre.
TPortArray GetTailLabelPorts(const TPortArray& fibres, TFibreSide side);

class TIFCForm : public TNodePage {
public:
    explicit TIFCForm(QWidget* parent = nullptr, const TColumns<TOrmPort>& sideColumns = FibreSideColumns());

private:
    void CreateCableMenu();
    void CreatePortMenu(TFibreSide side, QAction* sideLabels, QAction* bothLabels);
    QAction* NewSideLabelAction(const TCommand& command, TFibreSide side);
    void UpdatePortHeaders() override;

    // None, after a message, when a selected fibre lacks its equipment side.
    TPortArray GetSelectedEquPorts();

    QStatusBar* StatusBar1;
};
