// The client's font: its pages and dialogs place their controls by the
// pixel for a 9 point sans-serif text, so the font is the same whatever the
// platform's theme would give (a desktop's 11 point font, or the 12 point
// default of a display without a theme).
#pragma once

#include <QFont>

QFont clientFont();
// Makes clientFont() the application's font.
void applyClientFont();
