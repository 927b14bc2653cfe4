// One scenario of live_grid_bench: N cells of the live view's grid in a
// 1920x1080 window showing N simulated cameras, against a decode-only run
// of the same streams in the same process.
#pragma once

#include <QByteArray>

struct Scenario
{
    QByteArray name; // prefix of the printed figures
    int cells = 0;
    int stream = 1;  // 0 main, 1 sub
    QByteArray size; // picture size of that stream
};

// The scenarios by name: sub1, sub16, sub64, main16. False for an unknown name.
bool scenarioByName(const QByteArray &name, Scenario *out);

// Prints the scenario's figures; returns the program's exit code.
int runScenario(const Scenario &scenario, int seconds);
