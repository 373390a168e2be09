#include "widgets/mirethComboBox.h"

#include "widgets/Controls.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

QString UpperAscii(const QString& text)
{
    return Qs(::UpperAscii(text.toStdString()));
}

QString InCase(const QString& typed, TEditCharCase charCase)
{
    if (typed[0].unicode() > 'z' || charCase == ecNormal)
        return typed;
    return charCase == ecUppercase ? typed.toUpper() : typed.toLower();
}

} // namespace

TMirethComboBox::TMirethComboBox(const QString& name, const TTexts& items, const std::string& text)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon); // never measures thousands of items
    setMinimumContentsLength(7);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    // As a popup the suggestions would hold the mouse and the keyboard, and swallow the click that closes them.
    FSuggestions = completer()->popup();
    FSuggestions->setParent(this, Qt::ToolTip);
    FSuggestions->installEventFilter(this);
    // QComboBox would replace the text by an item that differs from it in case, even a stored text that nobody touched.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &TMirethComboBox::FinishEditing);
    SetItems(items);
    SetText(text);
}

void TMirethComboBox::SetItems(const TTexts& items)
{
    const QString text = currentText();
    QStringList texts;
    for (const std::string& item : items)
        texts.append(Qs(item));
    clear();
    addItems(texts);
    ShowText(text);
}

void TMirethComboBox::SetText(const std::string& text)
{
    FGiven = Qs(text);
    ShowText(FGiven);
}

void TMirethComboBox::ShowText(const QString& text)
{
    setCurrentIndex(findText(text));
    setEditText(text);
}

void TMirethComboBox::Choose(int item)
{
    setCurrentIndex(item);
    setEditText(itemText(item));
}

void TMirethComboBox::SetUpperCase()
{
    FUpperCase = true;
    ForceUpperCase(lineEdit());
}

int TMirethComboBox::ChosenItem() const
{
    return currentIndex() >= 0 && itemText(currentIndex()) == currentText() ? currentIndex() : findText(currentText());
}

int TMirethComboBox::ItemBeginningWith(const QString& text, int from) const
{
    const auto folded = [this](const QString& any) { return FixedSense == csCaseSensitive ? any : UpperAscii(any); };
    const QString start = folded(text);
    for (int item = from; item < count(); ++item) {
        if (folded(itemText(item).left(start.size())) == start)
            return item;
    }
    return -1;
}

// Never a guess among several items: the box may have been left for OK, which would store it unseen.
void TMirethComboBox::FinishEditing()
{
    const QString text = currentText();
    if (const int item = ChosenItem(); item >= 0)
        return setCurrentIndex(item);
    if (!FixedList || text.isEmpty() || ShowsGivenText())
        return;
    if (const int item = ItemBeginningWith(text); item >= 0 && ItemBeginningWith(text, item + 1) < 0)
        Choose(item);
}

// The highlighted one. Without that, free text stays as typed, and the beginning of an item becomes the first offered.
void TMirethComboBox::TakeSuggestion()
{
    const auto* offered = static_cast<QAbstractProxyModel*>(completer()->completionModel());
    QModelIndex suggestion = FSuggestions->currentIndex();
    if (!suggestion.isValid() && FixedList && ChosenItem() < 0)
        suggestion = offered->index(0, 0);
    const int item = offered->mapToSource(suggestion).row();
    FSuggestions->hide();
    if (item >= 0)
        Choose(item);
}

// A list that offers only what has been typed would cost an extra Enter.
void TMirethComboBox::HideNeedlessSuggestion()
{
    const QAbstractItemModel* offered = completer()->completionModel();
    if (offered->index(0, 0).data() == currentText() && !offered->index(1, 0).isValid())
        FSuggestions->hide();
}

// Whether the open suggestions have used the key up.
bool TMirethComboBox::SuggestionKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QCoreApplication::sendEvent(FSuggestions, event);
        return true;
    case Qt::Key_Escape:
        FSuggestions->hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TakeSuggestion();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        TakeSuggestion();
        return false;
    default:
        return false;
    }
}

// Here, since Tab never gets as far as keyPressEvent.
bool TMirethComboBox::event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QComboBox::event(event);
    if (FSuggestions->isVisible() && SuggestionKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    const bool handled = QComboBox::event(event);
    HideNeedlessSuggestion();
    return handled;
}

// While the suggestions are open this sees all of the program's events, to close them when the user turns elsewhere.
bool TMirethComboBox::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == FSuggestions && type == QEvent::Show)
        qApp->installEventFilter(this);
    else if (widget == FSuggestions && type == QEvent::Hide)
        qApp->removeEventFilter(this);
    else if ((widget && type == QEvent::MouseButtonPress && widget->window() != FSuggestions) ||
             (widget == this && (type == QEvent::FocusOut || type == QEvent::Hide)) ||
             (widget == window() && type == QEvent::Move))
        FSuggestions->hide();
    return false;
}

void TMirethComboBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool shortcut = event->modifiers() == Qt::ControlModifier;
    if (!FixedList || typed.isEmpty() || !typed[0].isPrint() || shortcut) {
        QComboBox::keyPressEvent(event);
        return;
    }

    const QLineEdit* edit = lineEdit();
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // A box that turns everything into upper case has done so before the test.
    QString text = edit->text().left(caret) + typed;
    if (FUpperCase)
        text = UpperAscii(text);
    if (ItemBeginningWith(text) >= 0) {
        QKeyEvent cased(event->type(), event->key(), event->modifiers(), InCase(typed, FixedCase));
        QComboBox::keyPressEvent(&cased);
    }
    event->accept();
}
