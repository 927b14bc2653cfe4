// What starting a sound output came to. A stream without sound gives the
// player no format, so "no format" is told apart from a computer without a
// working sound output before any output device is looked at.
#pragma once

enum class AudioStart {
    Playing = 1,    // an output is open and pulls the device's sound
    NoFormat,       // the stream carries no sound: nothing to open an output for
    NoOutputDevice, // the computer has no sound output
    OutputFailed,   // the output device did not start
};
