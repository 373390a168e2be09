#include "support/Gui.h"
#include "widgets/mirethComboBox.h"

#include <QLineEdit>
#include <QTest>

namespace {

TEST(RestrictedCombo, TakesOnlyWhatBeginsAnItem)
{
    const std::tuple<bool, TCaseSense, TEditCharCase, const char*, const char*> cases[] = {
        {true, csCaseInSensitive, ecNormal, "xaxbdx", "abd"}, {true, csCaseInSensitive, ecUppercase, "abd", "ABD"},
        {true, csCaseSensitive, ecUppercase, "aAbB", "AB"},   {true, csCaseSensitive, ecNormal, "ABC\bD", "ABD"},
        {false, csCaseSensitive, ecUppercase, "xyz", "xyz"},
    };
    for (const auto& [fixed, sense, charCase, typed, expected] : cases) {
        TMirethComboBox box("box", {"ABC", "ABD"});
        box.FixedList = fixed;
        box.FixedSense = sense;
        box.FixedCase = charCase;
        QTest::keyClicks(&box, typed);
        EXPECT_EQ(box.currentText(), expected) << typed;
    }
}

} // namespace
