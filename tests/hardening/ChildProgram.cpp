/*
 * Runs a program through ChildProcess on Qt's offscreen platform, with its own configuration
 * folder, and turns the result into Qt types.
 */
#include "ChildProgram.h"

#include <string>
#include <vector>

#include "ChildProcess.h"

ChildProgram::ChildProgram(QByteArray program, QByteArray configHome)
    : m_program(std::move(program)), m_configHome(std::move(configHome)) {}

ChildProgram::Outcome ChildProgram::Run(const QList<QByteArray>& arguments, int timeoutMs) const {
    ChildProcess process(m_program.toStdString());
    process.SetEnvironment("QT_QPA_PLATFORM", "offscreen");
    process.SetEnvironment("XDG_CONFIG_HOME", m_configHome.toStdString());
    if (m_quitAfterFirstPaint) {
        process.SetEnvironment("OBTURON3_QUIT_AFTER_FIRST_PAINT", "1");
    } else {
        // Removed rather than left alone, so that a value set for the calling process does not
        // make this run quit early.
        process.RemoveEnvironment("OBTURON3_QUIT_AFTER_FIRST_PAINT");
    }
    // uid_t(-1) stands for no user chosen; the user is then left unchanged.
    if (m_user != uid_t(-1)) process.RunAsUser(m_user);

    std::vector<std::string> argv;
    for (const QByteArray& argument : arguments) argv.push_back(argument.toStdString());
    const ChildProcess::Outcome run = process.Run(argv, timeoutMs);
    Outcome outcome;
    outcome.ended = run.ended;
    outcome.exitStatus = run.exitStatus;
    outcome.signal = run.signal;
    outcome.errors = QByteArray::fromStdString(run.errors);
    return outcome;
}
