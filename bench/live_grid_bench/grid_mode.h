// The grid mode of live_grid_bench: the live view's real grid with 64 cells
// of sub streams (WxH at 25 fps) against a decode-only run of the same
// streams; prints "name: value unit" lines and "bench: done". Needs a
// QApplication with OpenGL. Returns the program's exit code.
#pragma once

#include <QByteArray>

int runRealGridMode(int seconds, const QByteArray &size);
