/*
 * Shows a tree of findings that each press of the Start button fills anew, as OkClick runs the
 * check and leaves the dialog open.
 */
#include "editors/check/SITE.CheckErrors.h"

#include "editors/check/FindingsModel.h"
#include "widgets/TreeList.h"

#include <QClipboard>

TModalResult Tfrm_Site_CheckErrors::Execute(QWidget* parent)
{
    return Tfrm_Site_CheckErrors(parent).ShowModal();
}

Tfrm_Site_CheckErrors::Tfrm_Site_CheckErrors(QWidget* parent)
    : TDialog(parent, "Verify Site Data", "Start"), FFindings(new TFindingsModel(this))
{
    auto* vstErrors = new TTreeList("vstErrors", FFindings, {{400}, {400}});
    vstErrors->Header().setStretchLastSection(true);
    QPushButton* btn_CopyText = NewButton("btn_CopyText", "Copy", TGlyph::Copy);
    btn_Cancel->setText("Close");
    Body->addWidget(vstErrors);
    Footer->insertWidget(0, btn_CopyText);
    MakeSizeable(932, 431);

    // The report is made at the click from what the model holds by then, so before the first run
    // it is empty.
    connect(btn_CopyText, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(Qs(ReportText(FFindings->Sections()))); });
}

// Even the largest site is checked in a moment, so a run handles no input and cannot be stopped.
void Tfrm_Site_CheckErrors::OkClick()
{
    const TWaitCursor waiting;
    FFindings->SetSections(CheckSite(*SiteData));
}
