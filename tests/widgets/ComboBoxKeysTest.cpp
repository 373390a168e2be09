#include "support/Gui.h"
#include "widgets/Dialog.h"
#include "widgets/mirethComboBox.h"

#include <QCompleter>

namespace {

struct TBoxDialog : TDialog {
    explicit TBoxDialog(bool fixedList) : TDialog(nullptr, "Box")
    {
        Box->FixedList = fixedList;
        Body->addWidget(Box);
    }

    TMirethComboBox* Box = new TMirethComboBox("box", {"ABC", "AB", "ABD", "XYZ"});
};

using ComboBoxKeys = TStoreTest;

TEST_F(ComboBoxKeys, TypingEnterAndTabWorkWhileSuggestionsAreShown)
{
    const struct {
        bool FixedList;
        const char* Keys;
        const char* Outcome;
    } cases[] = {
        {true, "AQbB", "AB, suggesting"}, {true, "ABD\b\b", "A, suggesting"}, {true, "X\r", "XYZ, editing"},
        {true, "X\t", "XYZ, left"},       {true, "AB\t", "AB, left"},         {true, "A|||\r", "ABD, editing"},
        {true, "A||\t", "AB, left"},      {true, "XYZ\r", "XYZ, accepted"},   {true, "X\r\r", "XYZ, accepted"},
        {true, "X\x1b", "X, editing"},    {false, "X\t", "X, left"},          {false, "xyz\r\r", "xyz, accepted"},
        {false, "x|\t", "XYZ, left"},     {false, "Q\r", "Q, accepted"},
    };
    for (const auto& c : cases) {
        TBoxDialog dialog(c.FixedList);
        Drive([&] { dialog.ShowModal(); }, {[&](QWidget&) {
                  Type(dialog, c.Keys);
                  const char* state = dialog.Box->completer()->popup()->isVisible() ? "suggesting"
                                      : dialog.result() == mrOk                     ? "accepted"
                                      : !dialog.isVisible()                         ? "cancelled"
                                      : dialog.focusWidget() == dialog.Box          ? "editing"
                                                                                    : "left";
                  EXPECT_EQ(TextOf(dialog.Box) + ", " + state, c.Outcome) << c.Keys;
              }});
    }
}

} // namespace
