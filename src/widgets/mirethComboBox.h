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
    // Whether the text is still that of SetText.
    bool ShowsGivenText() const { return currentText() == FGiven; }

    // Takes a typed character only if the text up to it then begins an item. Pasting and deleting are free.
    // When the box is left, the beginning of just one item becomes that item. Whoever reads it must refuse the rest.
    bool FixedList = false;
    TCaseSense FixedSense = csCaseSensitive;
    TEditCharCase FixedCase = ecNormal; // acts after the test, and only with FixedList

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowText(const QString& text);
    void Choose(int item);
    int ItemBeginningWith(const QString& text, int from = 0) const;
    void FinishEditing();
    bool SuggestionKey(QKeyEvent* event);
    void TakeSuggestion();
    void HideNeedlessSuggestion();

    QAbstractItemView* FSuggestions;
    QString FGiven;
    bool FUpperCase = false;
};
