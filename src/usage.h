// The texts for --help and --version, and telling whether a command line asks for them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// The text to print instead of a run when the whole command line is exactly "--help" or
// "--version"; any other command line is a run (so "-r 5 --help" is seed 5).
std::optional<std::string_view> informationRequest(std::span<const std::string_view> arguments);
