// Steps for the dialogs that are filled in and accepted.
#pragma once

#include "support/Gui.h"

// An editor's name and what is entered there.
using TEntries = std::vector<std::pair<QString, QString>>;

void EnterAll(QWidget& dialog, const TEntries& entries);

// Enters these and clicks OK, which must close the dialog after showing `messages`.
TStep Accept(const QString& title, const TEntries& entries = {}, const TSteps& messages = {});

// Enters these and clicks OK, which must show the message and leave the dialog open.
void ExpectRefusal(QWidget& dialog, const TEntries& entries, const QString& message);

// "a|b|c", as TextIn gives them.
QString TextsIn(const QWidget& window, const QStringList& names);
