// Texts that fit their widgets in every language: a label, check box or button whose
// text is wider than the room the widget gives it gets a smaller font, down to
// a floor; a label that still does not fit wraps its words. The widgets keep
// their geometry.
#pragma once

class QWidget;

namespace TextFit {

// The width the widget gives its text (a check box less its indicator).
int room(const QWidget *widget);
// The widest line of the widget's text in its current font; 0 for a widget
// without text (an image label) or a type this does not handle.
int width(const QWidget *widget);
// True when the text is shown whole: narrow enough, or a word-wrapped label
// tall enough for its lines.
bool fits(const QWidget *widget);

// Shrinks the font (and wraps a label) until the text fits; call once the
// widget has its geometry and its text.
void fit(QWidget *widget, int minPointSize = 7);
// fit() for the widget and every label, check box and plain push button below it.
void fitAll(QWidget *root, int minPointSize = 7);

} // namespace TextFit
