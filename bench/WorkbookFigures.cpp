/*
 * Times generating the workbook, switching to a sheet and exporting. The order matters: the later
 * figures and KeepFiles work on the workbook that the last generating run left in the page.
 */
#include "Bench.h"

#include "outputs/workbook/WB.Form.h"
#include "platform/os/Os.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

// Exports the same workbook once for each format, outside any timing. A format for which CheckFits
// gives false is skipped, so fewer files than listed may appear.
void KeepFiles(TWBForm& page, TWorkbookView& view, const QString& folder)
{
    const std::pair<TSheetFileFormat, const char*> files[] = {
        {sfOOXML, "workbook.xlsx"},
        {sfExcel8, "workbook-excel97.xls"},
        {sfExcel5, "workbook-excel5.xls"},
        {sfExcel2, "workbook-excel2.xls"},
        {sfOpenDocument, "workbook.ods"},
        {sfCSV, "workbook.csv"},
        {sfWikiTable_WikiMedia, "workbook.wikitable_wikimedia"},
    };
    view.ShowSheet(view.Workbook()->SheetCount() - 1); // a cable's sheet, for the formats that hold only one
    for (const auto& [format, name] : files) {
        if (CheckFits(*view.Workbook(), view.ShownSheet(), format))
            page.ExportTo(folder + '/' + name, format);
    }
}

} // namespace

void MeasureWorkbook(TDuctora_Main& window, const QString& keepFolder)
{
    auto& page = Find<TWBForm>(window, "WBForm");
    auto& view = Find<TWorkbookView>(page, "sWorkbookTabControl1");
    Measure(
        "generate_ms", [&] { Find<QAction>(window, "act_GenerateRecords").trigger(); }, [&] { window.RefreshAll(); });
    // The sheet figures and the exports below need a workbook, so its absence ends the benchmark
    // here.
    if (!page.HasWorkbook())
        throw std::runtime_error("The site gave no workbook");

    // Route sheets come first.
    Measure(
        "sheet_ms", [&] { view.ShowSheet(0); }, [&] { view.ShowSheet(view.Workbook()->SheetCount() - 1); });

    // Receives the timed exports, which reuse one name per format, and is deleted with them on
    // return. The files to keep are written separately.
    const QTemporaryDir folder;
    Measure("export_xlsx_ms", [&] { page.ExportTo(folder.filePath("workbook.xlsx"), sfOOXML); });
    Measure("export_ods_ms", [&] { page.ExportTo(folder.filePath("workbook.ods"), sfOpenDocument); });
    // A peak covers the whole life of the process, so the figures measured earlier count towards
    // it too.
    Report("exported_mb", PeakMemoryMegabytes());

    if (!keepFolder.isEmpty())
        KeepFiles(page, view, keepFolder);
}
