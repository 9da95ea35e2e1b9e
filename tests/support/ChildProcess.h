#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// A program run as a child process, for the tests that need the built program
// or tool as the user starts it. Arguments go to it as raw bytes, exactly as
// a shell would hand them over; it reads nothing (standard input is
// /dev/null) and what it writes is kept. A run that has not ended by itself
// when its time is up (a modal box waits for a click that never comes) is
// killed. Pure C++: the tests without Qt use it too.
class ChildProcess {
public:
    struct Outcome {
        bool ended = false;   // by itself, before the time was up
        int exitStatus = -1;  // when it ended by itself with a status
        int signal = 0;       // when a signal ended it by itself
        std::string out;      // what it wrote on standard output
        std::string errors;   // what it wrote on standard error
    };

    explicit ChildProcess(std::string program);

    // The caller's environment, with these changes.
    void SetEnvironment(const std::string& name, const std::string& value);
    void RemoveEnvironment(const std::string& name);
    // Standard output goes to this file in place of Outcome::out.
    void SetOutputFile(std::string path) { m_outputFile = std::move(path); }
    // Runs the program as this user (and its group of the same number), not
    // as the caller: the tests run as root, who may write every folder. The
    // user runs a copy of the program (ReachableProgram): the build tree may
    // be out of its reach. A copy that cannot be made is said in `errors`.
    void RunAsUser(uid_t user) { m_user = user; }

    Outcome Run(const std::vector<std::string>& arguments, int timeoutMs) const;

private:
    std::vector<std::string> Environment() const;

    std::string m_program;
    std::map<std::string, std::optional<std::string>> m_environment;  // nullopt: removed
    std::string m_outputFile;
    uid_t m_user = uid_t(-1);
};
