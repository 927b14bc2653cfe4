// The ruler of a 24-hour strip by zoom level: how many ticks an hour, which of
// them are long, middle or short, and where time labels go. Shared by the
// record strategy page's day strips and the playback time line.
#pragma once

struct TimeScaleInfo
{
    int ticksPerHour = 1; // ruler ticks per hour
    int majorPeriod = 2;  // index 0 or a multiple of this: a major tick
    int middlePeriod = 0; // else, when 0 or it divides the index: a middle tick
    int minorPeriod = -1; // else, when 0 or it divides the index: a minor tick
    int labelPeriod = 4;  // a time label every this many ticks
    int labelStep = 240;  // minutes between two labels
};

// zoomPercent: 0 = the whole day on the widget ... 100 = the deepest zoom
// (callers pass (zoom - 1) / 239 * 100 for a zoom factor 1 ... 240). Each
// row of the table starts at its lower bound; 75 and above, negative values
// and NaN take the deepest row. A null out does nothing.
void calcTimeScale(TimeScaleInfo *out, double zoomPercent);

class QFontMetrics;
class QRect;
class QString;
class QVariant;

// Where a ruler label is drawn: centred on its tick at x, kept whole inside a strip
// stripWidth wide (00:00 and 24:00 sit closer to the edges than half their width), its
// text's baseline at `baseline`.
QRect rulerLabelRect(
        double x, const QString &label, const QFontMetrics &metrics, int stripWidth, int baseline);

// One entry of a widget's "paintedTexts" property: the text and where it was drawn.
QVariant paintedText(const QString &text, const QRect &rect);
