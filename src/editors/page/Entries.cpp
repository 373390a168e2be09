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
bool Take(QWidget* editor, const TResult<T>& number, T& value)
{
    if (!number)
        return Refuse(editor, Qs(number.Failure().Message));
    value = *number;
    return true;
}

} // namespace

TResult<int> Narrowed(const TResult<std::int64_t>& number)
{
    if (!number)
        return number.Failure();
    if (!std::in_range<int>(*number))
        return Refused("is out of range");
    return int(*number);
}

bool ReadNumber(TSpinEdit* editor, std::int64_t& value)
{
    return Take(editor, editor->Value(), value);
}

bool ReadNumber(TSpinEdit* editor, int& value)
{
    return Take(editor, Narrowed(editor->Value()), value);
}

bool ReadNumber(QComboBox* editor, std::int64_t& value)
{
    return Take(editor, WholeNumberOf(editor->currentText()), value);
}

bool ReadNumber(QComboBox* editor, int& value)
{
    return Take(editor, Narrowed(WholeNumberOf(editor->currentText())), value);
}

bool ReadNumber(TDistanceEdit* editor, double& value)
{
    return Take(editor, editor->Value(), value);
}

bool CheckListed(TMirethComboBox* editor)
{
    return editor->currentText().isEmpty() || editor->ChosenItem() >= 0 || editor->ShowsGivenText() ||
           Refuse(editor, "must be chosen from the list");
}

bool CheckCaption(QComboBox* editor, const TTexts& captions)
{
    return CaptionIndex(captions, TextOf(editor)) >= 0 ||
           Refuse(editor, Qs(fmt::format("must be one of: {}", fmt::join(captions, ", "))));
}
