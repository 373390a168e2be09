// The Workbook page: the site's records as one spreadsheet, which is built on request, shown, and exported.
#pragma once

#include "platform/sheet/SaveWorkbook.h"
#include "platform/sheet/WorkbookView.h"

class QLabel;

class TWBForm : public QWidget {
public:
    TWBForm();

    // After a failure, which it reports, the workbook on show stays.
    bool GenerateRecords();

    // Asks for a file and a format, and saves the workbook on show.
    void ExportRecords();
    void ExportTo(const QString& path, TSheetFileFormat format);

    void ClearWorkbook();
    bool HasWorkbook() const;

private:
    void ShowWorkbook(std::unique_ptr<TWorkbook> workbook);

    TWorkbookView* sWorkbookTabControl1;
    QLabel* lbl_GenerateRecords;
    QString FExportFolder; // where the last file was saved
    TSheetFileFormat FExportFormat = sfOOXML;
};
