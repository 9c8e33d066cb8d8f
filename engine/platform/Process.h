#pragma once

// Starting helper programs (xdg-open) without a shell: the arguments go to the
// program exactly as given, so text from the server can never be read as
// shell syntax.

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Starts argv[0] (looked up in PATH) with the given arguments and returns at
// once; the child is reaped in the background, and a non-zero exit is logged
// (without the arguments, which may carry private links). False when the
// program could not be started; `error` then says why.
bool StartProcess(const std::vector<std::string>& argv, std::string* error = nullptr);

// Runs argv[0] with the arguments and waits for it. Its exit code, or nothing
// when it could not be started or was killed by a signal.
std::optional<int> RunProcess(const std::vector<std::string>& argv, std::string* error = nullptr);

}  // namespace engine
