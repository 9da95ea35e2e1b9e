/*
 * Has another program draw the chart and feeds it the points through a pipe. DrawBodyChart starts
 * the program with the pipe's reading end as its standard input, writes the lines made by
 * AppendChartBodies, closes the pipe and waits; the exit status decides the result. Failures up to
 * the start are reported here.
 */
#include "BodyChart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>

#include "BodyFormats.h"
#include "ErrorText.h"
#include "ProgramFolder.h"
#include "TextEscaping.h"

namespace {

void SayChartFailed(const std::string& path, std::string_view why) {
    std::string message = "obturon3-report : le graphique n'a pas pu être dessiné dans ";
    AppendTerminalText(message, path);
    message += " : ";
    message += why;
    message += ".\n";
    std::fputs(message.c_str(), stderr);
}

// Writes all of `text` to `fd`; a reader that went away is a failure, not a
// signal that ends the report.
bool WriteAll(int fd, std::string_view text) {
    // With SIGPIPE ignored, write returns an error instead. The setting holds for the whole
    // process, so the former one is put back after the loop.
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);
    bool written = true;
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            written = false;
            break;
        }
        // write may take just a part of the text, so the loop goes on with the remainder.
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    ::sigaction(SIGPIPE, &before, nullptr);
    return written;
}

}  // namespace

bool DrawBodyChart(const std::string& path, const std::vector<BodyRow>& rows) {
    // The chart program in this executable's own folder, and nowhere else.
    const std::optional<std::string> folder = ProgramFolder();
    if (!folder) {
        SayChartFailed(path,
                       "le dossier de ce programme est introuvable (/proc/self/exe "
                       "illisible), " +
                           std::string(kChartProgramName) + " n'est pas lancé");
        return false;
    }
    // Joined with nothing between, so the folder has to end in a slash.
    const std::string program = *folder + kChartProgramName;
    int pipeEnds[2];
    // O_CLOEXEC keeps the child from inheriting the writing end, with which it would never see its
    // input end. The copy made by dup2 lacks that flag and stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        SayChartFailed(path, ErrorText(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    std::string programArgument = program;
    std::string pathArgument = path;
    char* arguments[] = {programArgument.data(), pathArgument.data(), nullptr};
    pid_t child = 0;
    const int spawnError =
        posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    // posix_spawn returns its error number, so errno is not consulted.
    if (spawnError != 0) {
        ::close(pipeEnds[1]);
        SayChartFailed(path,
                       "impossible de lancer " + program + " (" + ErrorText(spawnError) + ")");
        return false;
    }
    std::string points;
    AppendChartBodies(points, rows);
    // The close that follows tells the child its input is complete, so it must come before
    // waitpid.
    WriteAll(pipeEnds[1], points);
    ::close(pipeEnds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The chart program says itself on standard error why it failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
