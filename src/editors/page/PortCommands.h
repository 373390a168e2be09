// The batch and patch commands that the port menus of the OSP, IFC and SYS pages have in common.
#pragma once

#include "editors/page/RecordPage.h"

class TPortCommands {
public:
    // The actions' names begin with `prefix`. Each hands its dialog what `selection` gives at that moment.
    TPortCommands(TRecordPage& page, QString prefix, std::function<TPortArray()> selection);

    // One more such command, for a page's own menu; that page must Allow it.
    QAction* NewPortAction(TCommand command, std::function<TModalResult(QWidget*, const TPortArray&)> openDialog) const;

    // As the menu opens.
    void Update(const TPortArray& selected) const;

    QAction* TermType;
    QAction* Rack;
    QAction* SB;
    QAction* CDFVR;
    QAction* Direction;
    QAction* RemoteSTAC;
    QAction* Notes;
    QAction* Traffic;
    QAction* PatchAdd;
    QAction* PatchMove;
    QAction* PatchSwap;
    QAction* PatchDelete;

private:
    TRecordPage& FPage;
    QString FPrefix;
    std::function<TPortArray()> FSelection;
};

// Both ends of the patches of these ports, each port followed by the one it is patched to.
TPortArray GetTailLabelPorts(const TPortArray& ports);

// The command that prints tail labels for what `ports` gives.
QAction* NewTailLabelAction(TRecordPage& page, const TCommand& command, std::function<TPortArray()> ports);
