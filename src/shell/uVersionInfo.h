// The about box: facts about the build, and the change history.
#pragma once

#include "shell/BuildInfo.h"
#include "widgets/Dialog.h"

class TfrmVersionInfo : public TDialog {
public:
    static TModalResult Execute(QWidget* parent);

private:
    explicit TfrmVersionInfo(QWidget* parent);

    std::vector<TRevision> HistTable;
};
