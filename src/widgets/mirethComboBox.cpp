#include "widgets/mirethComboBox.h"

#include "widgets/Controls.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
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
    // QComboBox would replace the text by an item that differs from it in case, even a stored text that nobody touched.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (const int item = ChosenItem(); item >= 0)
            setCurrentIndex(item);
    });
    SetItems(items);
    SetText(text);
}

void TMirethComboBox::SetItems(const TTexts& items)
{
    const std::string text = currentText().toStdString();
    QStringList texts;
    for (const std::string& item : items)
        texts.append(Qs(item));
    clear();
    addItems(texts);
    SetText(text);
}

void TMirethComboBox::SetText(const std::string& text)
{
    setCurrentIndex(findText(Qs(text)));
    setEditText(Qs(text));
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

bool TMirethComboBox::BeginsAnItem(const QString& text) const
{
    const auto folded = [this](const QString& any) { return FixedSense == csCaseSensitive ? any : UpperAscii(any); };
    const QString start = folded(text);
    for (int item = 0; item < count(); ++item) {
        if (folded(itemText(item).left(start.size())) == start)
            return true;
    }
    return false;
}

// The highlighted one. Without that, free text stays as typed, and the beginning of an item becomes the first offered.
void TMirethComboBox::TakeSuggestion()
{
    QAbstractItemView* popup = completer()->popup();
    const auto* offered = static_cast<QAbstractProxyModel*>(completer()->completionModel());
    QModelIndex suggestion = popup->currentIndex();
    if (!suggestion.isValid() && FixedList && ChosenItem() < 0)
        suggestion = offered->index(0, 0);
    const int item = offered->mapToSource(suggestion).row();
    popup->hide();
    if (item >= 0) {
        setCurrentIndex(item);
        setEditText(itemText(item));
    }
}

// A popup that offers only what has been typed would cost an extra Enter or click.
void TMirethComboBox::HideNeedlessSuggestion()
{
    const QAbstractItemModel* offered = completer()->completionModel();
    if (offered->index(0, 0).data() == currentText() && !offered->index(1, 0).isValid())
        completer()->popup()->hide();
}

// The open popup hands its keys to this function; Tab never gets as far as keyPressEvent.
bool TMirethComboBox::event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QComboBox::event(event);

    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (completer()->popup()->isVisible() && (enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        TakeSuggestion();
        if (enter)
            return true;
    }
    const bool handled = QComboBox::event(event);
    HideNeedlessSuggestion();
    return handled;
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
    if (BeginsAnItem(text)) {
        QKeyEvent cased(event->type(), event->key(), event->modifiers(), InCase(typed, FixedCase));
        QComboBox::keyPressEvent(&cased);
    }
    event->accept();
}
