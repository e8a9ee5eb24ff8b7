/*
 * Starts a program with its output and errors joined in one pipe, reads that pipe to its end and
 * then collects the exit status. RunOrFail builds on Run and turns a nonzero status into an
 * exception.
 */
#include "bake/process.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bake/error.hpp"

extern char** environ;

namespace tv::bake {

Finished Run(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) Fail("cannot make a pipe: {}", std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // A program that asks for input gets end of file at once instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so the message below uses `spawned` and not
    // errno.
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its writing end, or read() below would never report the end of the
    // output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        Fail("cannot run {}: {}", arguments[0], std::strerror(spawned));
    }

    Finished finished;
    char buffer[4096];
    // Reading comes before waitpid: a child that fills the pipe blocks until someone reads, and
    // would never exit.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        finished.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit code 3 stays 3; a child killed by signal 9 gives 137.
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return finished;
}

std::string RunOrFail(const std::vector<std::string>& arguments, const std::string& what) {
    Finished finished = Run(arguments);
    if (finished.status != 0) {
        while (!finished.output.empty() && finished.output.back() == '\n') finished.output.pop_back();
        Fail("{}: {} failed ({}): {}", what, arguments[0], finished.status, finished.output);
    }
    return finished.output;
}

}  // namespace tv::bake
