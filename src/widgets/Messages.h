// Message boxes, and the cursor that says "wait". Texts are shown as they are, never taken for markup.
#pragma once

#include "platform/base/Result.h"

#include <QGuiApplication>
#include <QWidget>

void ShowMessage(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);

// What could not be done and, below it, why. Stale records have one text of their own, whatever the command.
void ShowFailure(QWidget* parent, const QString& text, const TFailure& failure);

// Gives whether it succeeded, after showing the failure if not.
template <class T>
bool Succeeded(QWidget* parent, const TResult<T>& result, const QString& failureText)
{
    if (!result)
        ShowFailure(parent, failureText, result.Failure());
    return bool(result);
}

// Yes or No.
bool Confirm(QWidget* parent, const QString& title, const QString& question);

class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(TWaitCursor)
};
