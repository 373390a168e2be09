/*
 * Fills in dialogs by editor name and presses their OK button, then checks whether the dialog
 * closed or stayed open.
 */
#include "support/Forms.h"

static QString OkButtonOf(const QWidget& dialog)
{
    // Looks for the rarer name first. If neither exists, the fallback makes Click report the
    // missing button.
    return dialog.findChild<QWidget*>("cxbtn_Ok") ? "cxbtn_Ok" : "btn_Ok";
}

void EnterAll(QWidget& dialog, const TEntries& entries)
{
    for (const auto& [name, text] : entries)
        Enter(dialog, name, text);
}

TStep Accept(const QString& title, const TEntries& entries, const TSteps& messages)
{
    // The step runs after Accept has returned, so it holds copies of the arguments.
    return Dialog(title, [=](QWidget& dialog) {
        EnterAll(dialog, entries);
        Click(dialog, OkButtonOf(dialog), messages);
        EXPECT_FALSE(dialog.isVisible()) << title.toStdString();
    });
}

void ExpectRefusal(QWidget& dialog, const TEntries& entries, const QString& message)
{
    EnterAll(dialog, entries);
    Click(dialog, OkButtonOf(dialog), {Message(message)});
    EXPECT_TRUE(dialog.isVisible()) << message.toStdString();
}

QString TextsIn(const QWidget& window, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts.append(TextIn(window, name));
    return texts.join('|');
}
