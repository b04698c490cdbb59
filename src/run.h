// The weapon run as one straight pass: seed, draw, report, write the plugin file, hint, end.
#pragma once

#include <string_view>

// Runs the program for the command-line text after its name and returns the exit status of a
// normal run; a failure ends the process from inside through fatalStop.
int runProgram(std::string_view commandTail);
