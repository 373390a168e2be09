// The dialogs' combo box. It offers the items that begin with what is typed, and can refuse to take anything else.
#pragma once

#include "platform/base/Text.h"

#include <QComboBox>

enum TCaseSense { csCaseSensitive, csCaseInSensitive };
enum TEditCharCase { ecNormal, ecUppercase, ecLowerCase };

class TMirethComboBox : public QComboBox {
public:
    explicit TMirethComboBox(const QString& name, const TTexts& items = {}, const std::string& text = {});

    // Keeps the text.
    void SetItems(const TTexts& items);
    // Shows any text, an item or not.
    void SetText(const std::string& text);
    // Whatever is typed or pasted turns into upper case, before any test.
    void SetUpperCase();
    // The item that the text is, or -1. Of several with that text, the one that was picked.
    int ChosenItem() const;

    // Takes a typed character only if the text up to it then begins an item. Pasting and deleting are free.
    bool FixedList = false;
    TCaseSense FixedSense = csCaseSensitive;
    TEditCharCase FixedCase = ecNormal; // acts after the test, and only with FixedList

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool BeginsAnItem(const QString& text) const;
    void TakeSuggestion();
    void HideNeedlessSuggestion();

    bool FUpperCase = false;
};
