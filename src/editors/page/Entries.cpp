#include "editors/page/Entries.h"

#include "widgets/Messages.h"

#include <fmt/format.h>

namespace {

bool Refuse(QWidget* editor, const QString& complaint)
{
    ShowError(editor->window(), editor->accessibleName() + ' ' + complaint);
    editor->setFocus();
    return false;
}

template <class T>
bool ReadText(QWidget* editor, const QString& text, T& value)
{
    const std::optional<std::int64_t> number = ParseWholeNumber(text.toStdString());
    if (!number)
        return Refuse(editor, "must be a whole number");
    if (!std::in_range<T>(*number))
        return Refuse(editor, "is out of range");
    value = T(*number);
    return true;
}

} // namespace

bool ReadNumber(TWideSpinEdit* editor, std::int64_t& value)
{
    return ReadText(editor, editor->text(), value);
}

bool ReadNumber(QComboBox* editor, std::int64_t& value)
{
    return ReadText(editor, editor->currentText(), value);
}

bool ReadNumber(QComboBox* editor, int& value)
{
    return ReadText(editor, editor->currentText(), value);
}

bool CheckCaption(QComboBox* editor, const TTexts& captions)
{
    return CaptionIndex(captions, TextOf(editor)) >= 0 ||
           Refuse(editor, Qs(fmt::format("must be one of: {}", fmt::join(captions, ", "))));
}
