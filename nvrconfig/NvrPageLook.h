// Small pieces of look the recorder pages share.
#pragma once

class QWidget;

namespace NvrPageLook {

// A separator line: its background filled with grey (180, 180, 180).
void fillGrey(QWidget *line);
// Bold text (weight 75).
void makeBold(QWidget *widget);

} // namespace NvrPageLook
