// Reading spreadsheet files back with programs that are not ours.
#pragma once

#include <QJsonArray>

// The sheets of an .xlsx or .xls file, as read_workbook.py describes them.
QJsonArray ReadWithPython(const QString& path);

// The same for any file that Gnumeric reads, by way of the .xlsx that it makes of it.
QJsonArray ReadWithGnumeric(const QString& path);
