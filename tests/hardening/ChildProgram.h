#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>

// The built desktop program run as a child process (ChildProcess),
// offscreen, with a settings folder of the caller's choosing.
class ChildProgram {
public:
    struct Outcome {
        bool ended = false;   // by itself, before the time was up
        int exitStatus = -1;  // when it ended by itself
        int signal = 0;       // when a signal ended it by itself
        QByteArray errors;    // what it wrote on standard error
    };

    ChildProgram(QByteArray program, QByteArray configHome);

    // When set, the program ends right after its first paint.
    void QuitAfterFirstPaint(bool quit) { m_quitAfterFirstPaint = quit; }
    // Runs the program as this user (and its group of the same number), not
    // as the caller: the tests run as root, who may write every folder.
    void RunAsUser(uid_t user) { m_user = user; }

    Outcome Run(const QList<QByteArray>& arguments, int timeoutMs) const;

private:
    QByteArray m_program;
    QByteArray m_configHome;
    bool m_quitAfterFirstPaint = true;
    uid_t m_user = uid_t(-1);
};
