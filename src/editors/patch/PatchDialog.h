// The base of the four dialogs that change patches.
#pragma once

#include "editors/patch/PatchPlans.h"
#include "model/Changes.h"
#include "widgets/Dialog.h"

class TPatchDialog : public TDialog {
protected:
    using TDialog::TDialog;

    // Stores the plan and closes. Without a plan, or when it is not stored, says why and stays open.
    void Apply(const TResult<TPortPlan>& plan, const QString& failureText);

    // In large letters.
    static QLabel* NewLine(const QString& name, int pixelSize, const QString& text = {});
    static QLabel* NewHeading(const QString& name, const QString& text);

    // A preview's lines; empty for no port. The marked one is for a port that would lose the patch it has.
    static QString PortText(const TOrmPort* port);
    static QString MarkedPortText(const TOrmPort* port);
};
