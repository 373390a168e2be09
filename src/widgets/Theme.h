// The colours of the lists' cells, in a dark and a light set.
#pragma once

#include <QColor>

inline QColor ThemeGrey, ThemeGreen, ThemeRed, ThemeBlue, ThemeShade;

bool IsDarkMode();

// Picks the set that goes with the application's palette.
void ChooseThemeColours();

// A colour written as 0x00BBGGRR.
QColor ColourFromBgr(unsigned bgr);

// A light grid line, toned down in dark mode.
QColor GridLineColour(unsigned bgr);
