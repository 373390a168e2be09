// A table of texts, written in the forms that other programs take from the clipboard.
#pragma once

#include <QStringList>

// The first row holds the captions.
using TTextTable = QList<QStringList>;

QString TableAsPlainText(const TTextTable& table);
QString TableAsCsv(const TTextTable& table);
QString TableAsHtml(const TTextTable& table);
QString TableAsRichText(const TTextTable& table);
