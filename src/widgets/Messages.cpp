/*
 * Shows modal boxes with plain text and returns once the user has closed them. The Show functions
 * differ in icon and wording and share ShowBox, while Confirm has a box of its own to get an
 * answer.
 */
#include "widgets/Messages.h"

#include "platform/base/Text.h"

#include <QLabel>
#include <QMessageBox>

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& reason = {})
{
    QMessageBox box(icon, "Ductora", {}, QMessageBox::Ok, parent);
    // Creates the label for the reason, so it has to come before the loop that looks for labels.
    box.setInformativeText(reason);
    for (QLabel* label : box.findChildren<QLabel*>()) // setTextFormat does not reach the informative text
        label->setTextFormat(Qt::PlainText);
    // Set last, when its label already takes everything as plain text.
    box.setText(text);
    box.exec();
}

} // namespace

void ShowMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::Information, text);
}

void ShowError(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::Warning, text);
}

void ShowFailure(QWidget* parent, const QString& text, const TFailure& failure)
{
    const bool stale = failure.Kind == TFailureKind::Stale;
    ShowBox(parent, QMessageBox::Critical,
            stale ? "The records have changed since they were loaded. Nothing was stored." : text, Qs(failure.Message));
}

bool Confirm(QWidget* parent, const QString& title, const QString& question)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    // Enter therefore answers No, and so does Esc; only an explicit Yes gives true.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
