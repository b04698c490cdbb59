// The program as one straight pass: seed, draw, report, write the plugin file, hint, end.
#pragma once

#include <span>
#include <string_view>

// Runs the program for the arguments after its name and returns the exit status of a normal
// run; a failure ends the process from inside through fatalStop.
int runProgram(std::span<const std::string_view> arguments);
