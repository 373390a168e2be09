/*
 * Shows a label report in a view that can be zoomed, and prints the pages that the user picks. The
 * constructor builds the window; OkClick, behind the Print button, sets up a printer, asks for the
 * range and prints. It reads the first label, so it needs a report that is not empty.
 */
#include "outputs/labels/Labels.Preview.h"

#include "outputs/labels/Labels.Tools.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportView.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

namespace {

class TPrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    // Qt 6.4 judges its "Pages" field by the ranges that the printer had before. It would refuse every text or, once
    // the printer has a range, print all pages for a mistyped one.
    void accept() override
    {
        // The field is found by the object name that Qt gives it. If there is none, the ranges
        // stay as they are and the base class goes on alone.
        if (const auto* pages = findChild<QLineEdit*>("pagesLineEdit"))
            printer()->setPageRanges(QPageRanges::fromString(pages->text()));
        QPrintDialog::accept();
    }
};

} // namespace

void TLabelsPreview::ShowReport(QWidget* parent, const TReport& report)
{
    TLabelsPreview(parent, report).ShowModal();
}

TLabelsPreview::TLabelsPreview(QWidget* parent, const TReport& report)
    : TDialog(parent, "Label Preview", "Print..."), FReport(report)
{
    auto* view = New<TReportView>("ReportView", report);
    QLabel* zoom = NewLabel("lbl_Zoom");
    const auto showZoom = [view, zoom] { zoom->setText(Format("%d %%", view->ZoomPercent())); };
    connect(view, &TReportView::ZoomChanged, zoom, showZoom);
    // Called once by hand, since the signal comes only with a later change.
    showZoom();

    const auto zoomButton = [&](const TCommand& command, QKeySequence::StandardKey key, int steps) {
        // Drops the "act_" prefix, so "act_ZoomOut" names the button "btn_ZoomOut".
        auto* button = New<QToolButton>("btn_" + command.Name.mid(4));
        button->setDefaultAction(NewAction(this, command, [view, steps] { view->Zoom(steps); }));
        button->defaultAction()->setShortcut(key);
        return button;
    };
    auto* tools = new QHBoxLayout;
    tools->addWidget(
        NewLabel("lbl_Summary", Format("Labels = %d    Length = %dmm", report.size(), TotalLength(report))), 1);
    tools->addWidget(zoomButton({"act_ZoomOut", "Zoom Out", "Zoom Out", TGlyph::ZoomOut}, QKeySequence::ZoomOut, -1));
    tools->addWidget(zoom);
    tools->addWidget(zoomButton({"act_ZoomIn", "Zoom In", "Zoom In", TGlyph::ZoomIn}, QKeySequence::ZoomIn, 1));
    Body->addLayout(tools);
    Body->addWidget(view);
    view->setFocus();

    btn_Ok->setIcon(Glyph(TGlyph::Print));
    // Keeps OkClick from taking the front of an empty report.
    btn_Ok->setEnabled(!report.empty());
    btn_Cancel->setText("Close");
    MakeSizeable(820, 680);
}

void TLabelsPreview::OkClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName("Labels");
    printer.setPageLayout(PageLayoutOf(FReport.front()));
    TPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(FReport.size()));
    // maxPage gives what setMinMax has just set, so the order matters. Twelve labels offer pages 1
    // to 12.
    dialog.setFromTo(1, dialog.maxPage());
    if (dialog.exec() != Accepted)
        return;
    const TStatus printed = [&] {
        // The wait cursor's object ends with the lambda, before Succeeded is given the outcome.
        const TWaitCursor waiting;
        return PrintReport(FReport, printer);
    }();
    Succeeded(this, printed, "Error printing labels");
}
