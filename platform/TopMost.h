// Keeps a top-level window above the others (and shows it where it is).
#pragma once

class QWidget;

void setWindowTopMost(QWidget *window, bool topMost);
