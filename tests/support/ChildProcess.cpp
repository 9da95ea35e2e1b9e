/*
 * Runs a program through fork and execve, with a time limit, and returns how it ended and what it
 * wrote. Arguments, environment and descriptors are prepared in the parent; the child then
 * redirects its streams, changes user if asked, and executes. Meanwhile the parent polls until the
 * child ends or the deadline passes, and reads the captured output only after the child has been
 * reaped.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "ReachableProgram.h"

namespace {

// A file that is gone once closed, to hold what the child writes without a
// pipe that could fill up and stall it.
class Capture {
public:
    // tmpfile() may give null, so Valid() has to be checked before Descriptor() or Contents() is
    // used; Run() does so first.
    Capture() : m_file(std::tmpfile()) {}
    ~Capture() {
        if (m_file != nullptr) std::fclose(m_file);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    bool Valid() const { return m_file != nullptr; }
    int Descriptor() const { return ::fileno(m_file); }
    // The child writes through a duplicate of this descriptor and so shares its file offset, which
    // ends up after the last byte written. Without the rewind there would be nothing left to read.
    std::string Contents() const {
        std::string text;
        std::rewind(m_file);
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, m_file)) > 0) text.append(chunk, got);
        return text;
    }

private:
    std::FILE* m_file;
};

}  // namespace

ChildProcess::ChildProcess(std::string program) : m_program(std::move(program)) {}

void ChildProcess::SetEnvironment(const std::string& name, const std::string& value) {
    m_environment[name] = value;
}

void ChildProcess::RemoveEnvironment(const std::string& name) {
    // The name stays in the map with no value, which tells Environment() to drop the caller's
    // variable; erasing the entry would let it through.
    m_environment[name] = std::nullopt;
}

// Names in the map are skipped while copying and the set ones appended after, so a changed name
// does not appear twice. With A=1 and B=2 from the caller, A set to 3 and B removed, the result
// holds A=3 and no B.
std::vector<std::string> ChildProcess::Environment() const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        if (m_environment.count(name) == 0) environment.push_back(variable);
    }
    for (const auto& [name, value] : m_environment) {
        if (value) environment.push_back(name + "=" + *value);
    }
    return environment;
}

ChildProcess::Outcome ChildProcess::Run(const std::vector<std::string>& arguments,
                                        int timeoutMs) const {
    Outcome outcome;
    const Capture out;
    const Capture errors;
    if (!out.Valid() || !errors.Valid()) return outcome;

    // Another user may not reach the build tree: that user runs a copy.
    std::unique_ptr<ReachableProgram> copy;
    if (m_user != uid_t(-1)) {
        copy = std::make_unique<ReachableProgram>(m_program);
        if (!copy->Valid()) {
            outcome.errors = "ChildProcess: " + copy->Error() + "\n";
            return outcome;
        }
    }
    const std::string& program = copy ? copy->Path() : m_program;

    // Everything is made before the fork: the child only redirects and
    // executes.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment = Environment();
    std::vector<char*> envp;
    // The pointers refer into the strings of `environment`, which must neither change nor go away
    // before execve.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // Close-on-exec drops this descriptor at execve, but the copies dup2 makes do not carry the
    // flag and stay open as the standard streams.
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int output =
        m_outputFile.empty()
            ? out.Descriptor()
            : ::open(m_outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errors.Descriptor(), STDERR_FILENO);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(output, STDOUT_FILENO);
        // Groups first and user last: after setuid the process no longer has the right to change
        // its groups. A failure ends the child with 126, a failed execve with 127, and both reach
        // the caller as an ordinary exit status.
        if (m_user != uid_t(-1) && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(m_user)) != 0 ||
                                    ::setuid(m_user) != 0)) {
            ::_exit(126);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(nothing);
    // The descriptor of `out` belongs to its Capture and is still needed by Contents(); only a
    // file opened here is closed.
    if (output != out.Descriptor()) ::close(output);
    if (child < 0) return outcome;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            outcome.ended = true;
            if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // The killed child has been reaped, yet `ended` stays false and `signal` stays 0, so
            // SIGKILL from here is not mistaken for the program's own end.
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    outcome.out = out.Contents();
    outcome.errors = errors.Contents();
    return outcome;
}
