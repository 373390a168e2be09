#include "widgets/mirethComboBox.h"

#include "widgets/Controls.h"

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
