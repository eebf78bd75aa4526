#pragma once

#include "HttpClient.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace zarvok::site::test {

// Runs a program to its end; its exit status, or -1 when it did not exit.
// Standard output goes to `output` when one is given, else nowhere.
int runProgram(const std::vector<std::string>& arguments, const std::string& output = "/dev/null");

// zarvok-site started on a free loopback port with `arguments`, stopped
// with SIGTERM at the end.
class SiteProcess {
public:
    explicit SiteProcess(const std::vector<std::string>& arguments);
    SiteProcess(const SiteProcess&) = delete;
    SiteProcess& operator=(const SiteProcess&) = delete;
    ~SiteProcess();

    int port() const { return port_; }
    HttpClient client() const;

    // SIGTERM; the exit status once it has stopped.
    int terminate();
    // SIGKILL, as a crash or the operator's kill -9.
    void kill();

private:
    int waitForExit();

    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};

} // namespace zarvok::site::test
