/*
 * Builds modal windows that grow with their content but stay within the screen. The constructor
 * puts a scrolling body above a footer with the two buttons, derived dialogs fill Body, and
 * ShowModal then sets the tab order and runs the event loop. OK and cancelling both go through
 * RunCommand, so neither starts while another command of the window is running. A write's outcome
 * reaches the caller through CloseIfDone, which either closes with mrOk or leaves the dialog open.
 */
#include "widgets/Dialog.h"

#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace {

// The largest that a dialog may be, leaving room for its frame.
QSize RoomFor(const QWidget& widget)
{
    return widget.screen()->availableSize() - QSize(16, 48);
}

// Never asks for more than the screen has.
class TDialogLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;

    QSize sizeHint() const override
    {
        // A body that is cut short one way needs room for a scroll bar the other way.
        const QSize wanted = QVBoxLayout::sizeHint(), room = RoomFor(*parentWidget());
        const int bar = parentWidget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // With room for 800 by 600, a wanted 500 by 900 is cut in height only: the width grows by
        // one scroll bar, and the height becomes 600.
        const QSize bars(wanted.height() > room.height() ? bar : 0, wanted.width() > room.width() ? bar : 0);
        return (wanted + bars).boundedTo(room);
    }
};

// Unnoticed until the screen is too small. Then the body scrolls, and the buttons stay in view.
class TBodyArea : public QScrollArea {
public:
    explicit TBodyArea(QLayout* body)
    {
        body->setContentsMargins(0, 0, 0, 0);
        setWidget(new QWidget);
        widget()->setLayout(body);
        // setWidget has just turned this on, so it can only be switched off after that call.
        widget()->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setWidgetResizable(true);
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override { return QScrollArea::minimumSizeHint().boundedTo(sizeHint()); }

protected:
    bool viewportEvent(QEvent* event) override
    {
        // Sent when the body's layout has changed. Passing it on makes the dialog's layout ask for
        // sizeHint again, so the window follows its contents.
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::viewportEvent(event);
    }
};

} // namespace

bool NeedsReload(const TStatus& outcome)
{
    return outcome || outcome.Failure().Kind == TFailureKind::Stale;
}

QWidgetList WidgetsOf(const QLayout* layout)
{
    // A widget comes before the widgets inside it. A null layout gives an empty list, which also
    // ends the recursion at spacers and plain widgets.
    QWidgetList widgets;
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget())
            widgets += item->widget();
        widgets += WidgetsOf(item->widget() ? item->widget()->layout() : item->layout());
    }
    return widgets;
}

TDialog::TDialog(QWidget* parent, const QString& title, const QString& okCaption, TDialogKeys keys)
    : QDialog(parent), Body(new QVBoxLayout), Footer(new QHBoxLayout),
      btn_Ok(NewButton("btn_Ok", okCaption, TGlyph::Ok)), btn_Cancel(NewButton("btn_Cancel", "Cancel", TGlyph::Cancel)),
      FKeys(keys)
{
    setWindowTitle(title);
    Footer->addStretch();
    Footer->addWidget(btn_Ok);
    Footer->addWidget(btn_Cancel);

    auto* layout = new TDialogLayout(this);
    // Keeps the window at the layout's sizeHint. MakeSizeable and FixSize have to replace this
    // constraint before they set a size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new TBodyArea(Body), 1);
    layout->addLayout(Footer);

    btn_Ok->setDefault(keys == TDialogKeys::EnterAndEscape);
    OnClick(btn_Ok, [this] { OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TModalResult TDialog::ShowModal()
{
    QWidget* previous = nullptr;
    // Body is walked by itself because the scroll area around it has no layout through which
    // WidgetsOf could reach it.
    for (QWidget* widget : WidgetsOf(Body) + WidgetsOf(Footer)) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, widget);
        // The first usable widget gets the focus unless the dialog has already given it to one.
        // isVisibleTo is needed because nothing is really visible before exec.
        if (!focusWidget() && widget->isEnabled() && widget->isVisibleTo(this))
            widget->setFocus();
        previous = widget;
    }
    const int result = exec();
    // Rejected is 0, which TModalResult does not have, so it becomes mrCancel (2). Other results
    // pass unchanged.
    return result == Rejected ? mrCancel : TModalResult(result);
}

// Not in the middle of OK, which may have stored something by then.
void TDialog::reject()
{
    RunCommand(this, [this] { done(Rejected); });
}

void TDialog::RefuseEntry(const QString& message, QWidget* editor)
{
    ShowError(this, message);
    if (editor->isEnabled())
        editor->setFocus();
}

void TDialog::CloseIfDone(const TStatus& outcome, const QString& failureText)
{
    // Called for its message only: its result would not tell stale records, which close the
    // dialog, from other failures, which do not.
    Succeeded(this, outcome, failureText);
    if (NeedsReload(outcome))
        done(mrOk);
}

void TDialog::MakeSizeable(int width, int height)
{
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(QSize(width, height).boundedTo(RoomFor(*this)));
}

void TDialog::FixSize(int width, int height)
{
    // Without a constraint the size holds even where the contents need more; the body then
    // scrolls.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(QSize(width, height).boundedTo(RoomFor(*this)));
}

// To be called before ShowModal, which otherwise focuses the first widget that takes Tab.
void TDialog::FocusForConfirming()
{
    if (btn_Ok->isDefault())
        btn_Ok->setFocus();
    else
        setFocus();
}

// With TDialogKeys::None, QDialog never sees the key, so Esc does not cancel and Enter does not
// press a default button.
void TDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter on a button presses that button, so that Enter on Cancel never stores anything.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        focused->click();
    else if (FKeys != TDialogKeys::None)
        QDialog::keyPressEvent(event);
}
