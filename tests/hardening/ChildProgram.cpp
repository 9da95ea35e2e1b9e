#include "ChildProgram.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <vector>

ChildProgram::ChildProgram(QByteArray program, QByteArray configHome)
    : m_program(std::move(program)), m_configHome(std::move(configHome)) {}

ChildProgram::Outcome ChildProgram::Run(const QList<QByteArray>& arguments, int timeoutMs) const {
    Outcome outcome;
    std::FILE* errors = std::tmpfile();
    if (errors == nullptr) return outcome;

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(m_program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    // The environment is made before the fork: the child only redirects and
    // executes.
    QList<QByteArray> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const QByteArray variable(*entry);
        if (!variable.startsWith("QT_QPA_PLATFORM=") && !variable.startsWith("XDG_CONFIG_HOME=") &&
            !variable.startsWith("OBTURON3_QUIT_AFTER_FIRST_PAINT=")) {
            environment << variable;
        }
    }
    environment << "QT_QPA_PLATFORM=offscreen"
                << "XDG_CONFIG_HOME=" + m_configHome;
    if (m_quitAfterFirstPaint) environment << "OBTURON3_QUIT_AFTER_FIRST_PAINT=1";
    std::vector<char*> envp;
    for (QByteArray& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::fileno(errors), STDERR_FILENO);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        if (m_user != uid_t(-1) && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(m_user)) != 0 ||
                                    ::setuid(m_user) != 0)) {
            ::_exit(126);
        }
        ::execve(m_program.constData(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(nothing);
    if (child < 0) {
        std::fclose(errors);
        return outcome;
    }

    QElapsedTimer timer;
    timer.start();
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            outcome.ended = true;
            if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
            break;
        }
        if (timer.elapsed() > timeoutMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        QThread::msleep(20);
    }

    std::rewind(errors);
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, errors)) > 0)
        outcome.errors.append(chunk, qsizetype(got));
    std::fclose(errors);
    return outcome;
}
