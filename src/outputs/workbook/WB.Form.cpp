/*
 * Generates the site's record workbook, shows it in tabs and exports it. GenerateRecords builds a
 * new workbook apart from the one on screen and hands it to ShowWorkbook only when the rack, OSP
 * and IFC sheets have all succeeded, so a failure leaves the earlier one in view. The view holds
 * the current workbook, and HasWorkbook and ExportTo both look there for it.
 */
#include "outputs/workbook/WB.Form.h"

#include "outputs/workbook/WB.Cable.Sheets.h"
#include "outputs/workbook/WB.Rack.Data.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QFileDialog>
#include <QScreen>
#include <QStandardPaths>

namespace {

// By TSheetFileFormat.
const QStringList ExportFilters = {
    "Excel XML spreadsheet (*.xlsx)",
    "Excel 97-2003 spreadsheets (*.xls)",
    "Excel 5 spreadsheet (*.xls)",
    "Excel 2.1 spreadsheets (*.xls)",
    "LibreOffice/OpenOffice spreadsheet (*.ods)",
    "Comma-delimited files (*.csv)",
    "WikiTable (WikiMedia-Format, *.wikitable_wikimedia)",
};

// The line that matters is the last, and a message box does not scroll.
QString EndOfLog(const QString& log, const QWidget& window)
{
    // A screen with 600 usable pixels and lines of 20 gives 15 lines. Taller screens stop at 30.
    const int halfAScreen = window.screen()->availableSize().height() / 2 / window.fontMetrics().lineSpacing();
    const int mostLines = std::min(30, halfAScreen);
    // A negative start makes section count from the end, so this keeps the last lines, with an
    // ellipsis above them to show the cut.
    return log.count('\n') > mostLines ? "…\n" + log.section('\n', -mostLines) : log;
}

} // namespace

TWBForm::TWBForm()
    : sWorkbookTabControl1(New<TWorkbookView>("sWorkbookTabControl1")),
      lbl_GenerateRecords(
          NewLabel("lbl_GenerateRecords", "After a site has been loaded \r\npress the Generate Record Spreadsheet.")),
      FExportFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    setObjectName("WBForm");
    // Focus given to the form goes on to the tabs.
    setFocusProxy(sWorkbookTabControl1);
    QFont font;
    font.setPixelSize(21);
    lbl_GenerateRecords->setFont(font);
    lbl_GenerateRecords->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(lbl_GenerateRecords);
    layout->addWidget(sWorkbookTabControl1);
    sWorkbookTabControl1->hide();
}

bool TWBForm::GenerateRecords()
{
    auto workbook = std::make_unique<TWorkbook>();
    std::string log;
    const TStatus racks = BuildRackSheets(*workbook, SiteData->Client, SiteData->SiteID, log);
    // The log is shown even when the racks succeeded, and ahead of any failure message.
    if (!log.empty())
        ShowError(window(), EndOfLog(Qs(log), *this));
    if (!Succeeded(window(), racks, "Error creating route sheets"))
        return false;

    // Shows the cause first and then which kind of sheet failed.
    const auto written = [this](const TStatus& sheets, const QString& failureText) {
        if (!sheets) {
            ShowError(window(), Qs(sheets.Failure().Message));
            ShowError(window(), failureText);
        }
        return bool(sheets);
    };
    // The IFC sheets are not begun once the OSP sheets have failed.
    if (!written(WriteOSPSheets(*workbook, *SiteData), "Error creating OSP sheets") ||
        !written(WriteIFCSheets(*workbook, *SiteData), "Error creating IFC sheets"))
        return false;

    ShowWorkbook(std::move(workbook));
    // A workbook without sheets is no failure. The hint comes back into view, and the result is
    // still true.
    if (!HasWorkbook())
        ShowMessage(window(), "The site has no OSP or IFC cables, so there is no workbook to show.");
    return true;
}

void TWBForm::ExportRecords()
{
    // It does not ask before overwriting, so it must not offer the name of the last export.
    QFileDialog dialog(window(), "Export Records", FExportFolder);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(ExportFilters);
    dialog.selectNameFilter(ExportFilters[FExportFormat]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // indexOf gives -1 for a filter that is not in the list, which then falls back to the first
    // format. The choice is kept even if the export fails.
    FExportFormat = TSheetFileFormat(std::max<qsizetype>(ExportFilters.indexOf(dialog.selectedNameFilter()), 0));
    ExportTo(dialog.selectedFiles().value(0), FExportFormat);
}

void TWBForm::ExportTo(const QString& path, TSheetFileFormat format)
{
    if (!HasWorkbook())
        return;
    // The lambda ends the life of the wait cursor before a message box can open.
    const TResult<TTexts> remarks = [&] {
        const TWaitCursor waiting;
        return SaveWorkbook(*sWorkbookTabControl1->Workbook(), sWorkbookTabControl1->ShownSheet(), format, path);
    }();
    if (!Succeeded(window(), remarks, "Error exporting the records"))
        return;
    // Reached only after a successful save, so a failed path does not become the next starting
    // folder.
    FExportFolder = QFileInfo(path).path();
    if (!remarks->empty())
        ShowMessage(window(), Qs(fmt::to_string(fmt::join(*remarks, "\n\n"))));
}

void TWBForm::ClearWorkbook()
{
    if (sWorkbookTabControl1->Workbook())
        ShowWorkbook(nullptr);
}

bool TWBForm::HasWorkbook() const
{
    const TWorkbook* workbook = sWorkbookTabControl1->Workbook();
    // A workbook without sheets counts as none, which also keeps it from being exported.
    return workbook && workbook->SheetCount() > 0;
}

void TWBForm::ShowWorkbook(std::unique_ptr<TWorkbook> workbook)
{
    // Must come first, since HasWorkbook reads the workbook from the view. The two lines after it
    // then show either the hint or the tabs, not both.
    sWorkbookTabControl1->SetWorkbook(std::move(workbook));
    lbl_GenerateRecords->setVisible(!HasWorkbook());
    sWorkbookTabControl1->setVisible(HasWorkbook());
}
