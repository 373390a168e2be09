// The base of every modal window: a body, a footer with OK and Cancel, and a tab order that follows the layout.
#pragma once

#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QBoxLayout>
#include <QDialog>

enum TModalResult { mrOk = QDialog::Accepted, mrCancel, mrAbort, mrNo = 7 };

// mrOk has the caller reload its records: after a write that succeeded, and after one that found them stale.
bool NeedsReload(const TStatus& outcome);

// Whether Enter presses OK and Esc cancels.
enum class TDialogKeys { EnterAndEscape, Escape, None };

class TDialog : public QDialog {
public:
    // Closing the window counts as Cancel.
    TModalResult ShowModal();
    void reject() override;

protected:
    TDialog(QWidget* parent, const QString& title, const QString& okCaption = "Ok",
            TDialogKeys keys = TDialogKeys::EnterAndEscape);

    // Closes with mrOk, unless a dialog has more to do.
    virtual void OkClick() { done(mrOk); }

    // Says what is wrong with an entry and puts the cursor there.
    void RefuseEntry(const QString& message, QWidget* editor);

    // Shows a failure. Closes with mrOk if the outcome NeedsReload, and stays open for another try if not.
    void CloseIfDone(const TStatus& outcome, const QString& failureText);

    // A dialog is as large as its contents need, and fixed, unless it is given a size. It never outgrows the screen.
    void MakeSizeable(int width, int height);
    void FixSize(int width, int height);

    // For a dialog in which there is nothing to enter. OK gets the focus only if Enter is meant to press it.
    void FocusForConfirming();

    void keyPressEvent(QKeyEvent* event) override;

    QVBoxLayout* Body;
    QHBoxLayout* Footer; // a stretch, then the two buttons
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;

private:
    TDialogKeys FKeys;
};

// The widgets of a layout and of the layouts inside it, in order.
QWidgetList WidgetsOf(const QLayout* layout);
