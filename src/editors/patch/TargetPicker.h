// The part of the patch add and patch move dialogs in which one or two target ports are picked: a tree of the site's
// ports, and the buttons that narrow it to one type of port.
#pragma once

#include "editors/patch/TargetModel.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class QPushButton;
class TTreeList;

class TTargetPicker : public QWidget {
    Q_OBJECT

public:
    explicit TTargetPicker(const QString& treeName);

    // Below the tree and in line with it.
    void AddRow(QLabel* label, QWidget* content);

    // Lets go of the cache's rows, which must be done before it is reloaded. Neither changes the targets.
    void ClearTargetTree();
    void FillTargetTree();

    // The upper and the lower port of the last selection; null where it had none, or more than two rows.
    std::array<const TOrmPort*, 2> Targets() const;
    bool TwoRowsPicked() const { return FTwoRowsPicked; }

signals:
    void TargetsChanged();

private:
    QWidget* CreateFilterPanel();
    void SetFilter(const QPushButton* chosen, std::optional<TPortType> type);
    void PickTargets();

    QFormLayout* FForm;
    TTargetModel* FModel;
    TTreeList* FTree;
    std::vector<QPushButton*> FFilterButtons;
    std::optional<TPortType> FTypeFilter;
    std::array<TID, 2> FTargetIDs{};
    bool FTwoRowsPicked = false;
};
