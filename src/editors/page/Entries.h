// Reading a dialog's entries. Each function gives false after it has said what is wrong and put the cursor there.
// The message names the editor as its label does.
#pragma once

#include "model/Server.Types.h"
#include "widgets/Controls.h"
#include "widgets/NumberEdits.h"
#include "widgets/mirethComboBox.h"

// Fails for a number of more than 32 bits. This one shows no message.
TResult<int> Narrowed(const TResult<std::int64_t>& number);

bool ReadNumber(TSpinEdit* editor, std::int64_t& value);
bool ReadNumber(TSpinEdit* editor, int& value);
bool ReadNumber(QComboBox* editor, std::int64_t& value);
bool ReadNumber(QComboBox* editor, int& value);
bool ReadNumber(TDistanceEdit* editor, double& value);

// Whether the text is one of the items, none at all, or the one that the box was given.
bool CheckListed(TMirethComboBox* editor);

// Whether the text is exactly one of the captions.
bool CheckCaption(QComboBox* editor, const TTexts& captions);

template <class TEnum>
bool ReadCaption(QComboBox* editor, const TTexts& captions, TEnum& value)
{
    return CheckCaption(editor, captions) && SetByCaption(value, captions, TextOf(editor));
}
