/*
 * Tells dark from light by the application's palette; the shared colours stay invalid until
 * ChooseThemeColours runs, and follow a later palette change only when it runs again.
 */
#include "widgets/Theme.h"

#include <QGuiApplication>
#include <QPalette>

bool IsDarkMode()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void ChooseThemeColours()
{
    const auto choose = [](unsigned dark, unsigned light) { return ColourFromBgr(IsDarkMode() ? dark : light); };
    ThemeGrey = choose(0x505050, 0xE0E0E0);
    ThemeGreen = choose(0x006F4A, 0x8FFCD9);
    ThemeRed = choose(0x000088, 0x9797FF);
    ThemeBlue = choose(0x996600, 0xFBD999);
    ThemeShade = choose(0x424242, 0xCECECE);
}

QColor ColourFromBgr(unsigned bgr)
{
    // 0x006F4A gives red 0x4A = 74, green 0x6F = 111 and blue 0.
    return {int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)};
}

QColor GridLineColour(unsigned bgr)
{
    QColor colour = ColourFromBgr(bgr);
    colour.setAlpha(IsDarkMode() ? 70 : 255);
    return colour;
}
