/*
 * Starts one child process with its three standard streams redirected, waits for it to end and
 * turns its status into a result. The child's error output goes through a log file in the scratch
 * folder, which is read back only on failure.
 */
#include "tools/assetgen/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace assetgen {

bool runCommand(const Command& command, const std::string& scratch, std::string& error,
                const std::string& standardOutput) {
    // These pointers borrow the strings in command, and the closing null marks the end of the
    // list.
    std::vector<char*> argv;
    for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::string log = scratch + "/stderr.txt";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (standardOutput.empty()) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else posix_spawn_file_actions_addopen(&actions, 1, standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, hence strerror(failed) below.
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        error = command[0] + ": cannot start: " + std::strerror(failed);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = command[0] + ": lost: " + std::strerror(errno);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::ostringstream message;
    message << command[0] << ": ";
    if (WIFEXITED(status)) message << "exit status " << WEXITSTATUS(status);
    else message << "killed by signal " << WTERMSIG(status);
    // The child has ended by now and the log was truncated at its start, so these lines come from
    // this run.
    std::ifstream output(log);
    std::string line;
    while (std::getline(output, line)) message << "\n    " << line;
    error = message.str();
    return false;
}

}  // namespace assetgen
