/*
 * Starts programs for the tests with posix_spawn, either waiting for their end or keeping a site
 * running behind a pipe. The constructor reads the site's first output line to learn the port,
 * which also shows that it is serving. pid_ holds the child until it has been waited for and is -1
 * afterwards.
 */
#include "SiteProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace zarvok::site::test {

namespace {

// Starts `arguments` with its standard output on `outputFd`.
pid_t spawn(const std::vector<std::string>& arguments, int outputFd)
{
    // Points into the strings of `arguments`, which must outlive the call. The list ends with a
    // null pointer, and the first entry is a path, since PATH is not searched.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 stays open in the new program, while the original descriptor closes
    // through O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    pid_t pid = -1;
    const int status = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    return pid;
}

// Also reaps the child. One ended by a signal gives -1.
int exitStatus(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

int runProgram(const std::vector<std::string>& arguments, const std::string& output)
{
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot open " + output);
    const pid_t pid = spawn(arguments, fd);
    close(fd);
    return exitStatus(pid);
}

SiteProcess::SiteProcess(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    // The access log would fill the pipe that nobody reads after the first line.
    std::vector<std::string> command{ZARVOK_SITE_PROGRAM, "--listen", "127.0.0.1:0", "--access-log", ""};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid_ = spawn(command, pipeEnds[1]);
    // With this end still open here, a site that died early would never give end of file, and the
    // loop would wait out its deadline.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];

    // The first line names the address: "zarvok-site: serving http://127.0.0.1:PORT/".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output_, POLLIN, 0};
        // Waits in steps of 100 ms so that the deadline is checked again even when nothing
        // arrives.
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(output_, &c, 1) != 1)
            break;
        line += c;
    }
    const auto colon = line.rfind(':');
    if (line.find("serving http://127.0.0.1:") == std::string::npos || colon == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child is stopped here.
        kill();
        throw std::runtime_error("zarvok-site did not start: " + line);
    }
    // stoi stops at the slash: "8080/" gives 8080.
    port_ = std::stoi(line.substr(colon + 1));
}

SiteProcess::~SiteProcess()
{
    // After terminate() or kill() pid_ is -1, and signalling -1 would reach every process the user
    // may signal.
    if (pid_ > 0)
        terminate();
    if (output_ >= 0)
        close(output_);
}

HttpClient SiteProcess::client() const
{
    return HttpClient("127.0.0.1", port_);
}

int SiteProcess::terminate()
{
    ::kill(pid_, SIGTERM);
    return waitForExit();
}

void SiteProcess::kill()
{
    ::kill(pid_, SIGKILL);
    waitForExit();
}

int SiteProcess::waitForExit()
{
    const int status = exitStatus(pid_);
    pid_ = -1;
    return status;
}

} // namespace zarvok::site::test
