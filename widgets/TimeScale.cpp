#include "widgets/TimeScale.h"

void calcTimeScale(TimeScaleInfo *out, double zoomPercent)
{
    if (!out)
        return;
    struct Row
    {
        double below; // the row holds zoomPercent < below (and >= the previous row's)
        TimeScaleInfo info;
    };
    static const Row rows[] = {
            {0.5, {1, 2, 0, -1, 4, 240}},
            {1.5, {2, 4, 2, 0, 4, 120}},
            {4, {6, 6, 3, 0, 6, 60}},
            {8, {12, 6, 3, 0, 6, 30}},
            {30, {60, 10, 5, 0, 10, 10}},
            {75, {120, 10, 2, 0, 10, 5}},
    };
    double lower = 0;
    for (const Row &row : rows) {
        if (zoomPercent >= lower && zoomPercent < row.below) {
            *out = row.info;
            return;
        }
        lower = row.below;
    }
    *out = TimeScaleInfo{360, 6, 3, 0, 6, 1};
}
