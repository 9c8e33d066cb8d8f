#include "engine/platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {

std::optional<pid_t> Spawn(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty() || argv[0].empty()) {
        if (error) *error = "no program given";
        return std::nullopt;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    int result = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (result != 0) {
        if (error) *error = "cannot start " + argv[0] + ": " + std::strerror(result);
        return std::nullopt;
    }
    return pid;
}

std::optional<int> Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace

bool StartProcess(const std::vector<std::string>& argv, std::string* error) {
    auto pid = Spawn(argv, error);
    if (!pid) return false;
    std::string program = argv[0];
    // Waiting on a thread of its own keeps the child from lingering as a
    // zombie without touching the process-wide SIGCHLD disposition.
    std::thread([pid = *pid, program] {
        auto code = Wait(pid);
        if (!code) {
            Log::Warning(program + " ended abnormally.");
        } else if (*code != 0) {
            Log::Warning(program + " exited with code " + std::to_string(*code) +
                         "; the link may not have opened. Check that a browser is installed.");
        }
    }).detach();
    return true;
}

std::optional<int> RunProcess(const std::vector<std::string>& argv, std::string* error) {
    auto pid = Spawn(argv, error);
    if (!pid) return std::nullopt;
    auto code = Wait(*pid);
    if (!code && error) *error = argv[0] + " ended abnormally";
    return code;
}

}  // namespace engine
