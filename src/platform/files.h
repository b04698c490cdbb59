// Host file system: create or replace one file in the current directory, hand it bytes, close
// it. Each failure comes back as the message the run stops with, sorted from the host's codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The step a file failure happened in; the same host code can mean different conditions
// (no room for a directory entry when creating, a full disk when writing).
enum class FileStep { Create, Write, Close };

// The fatal report's message for a host error code (errno, or GetLastError on Windows) at a
// step.
std::string_view fileErrorMessage(int hostError, FileStep step);

struct OutputFile {
  std::intptr_t handle = -1;  // the host's descriptor or handle
  bool emptyPending = false;  // an existing regular file is emptied just before the first bytes
};

// An empty result means success. Opening does not empty an existing file, and keeps its mode.
std::string_view openOutputFile(const std::string& name, OutputFile& file);

// Empties the file first if that is still pending, then writes every byte or fails.
std::string_view writeOutputFile(OutputFile& file, std::string_view bytes);

// Empties the file if nothing was ever written, then closes it.
std::string_view closeOutputFile(OutputFile& file);

// Closes whatever output file is still open, ignoring errors: the fatal path.
void closeOpenFiles();
