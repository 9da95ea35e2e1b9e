/*
 * Turns the inotify events of one folder into readable lines. The constructor opens a non-blocking
 * queue and watches the folder; events pile up in the kernel until TakeWrites drains them, so an
 * event is not reported twice. The same mask picks what is watched and what is reported.
 */
#include "FolderWriteWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QString>
#include <cstring>

namespace {

// Plain reading raises IN_OPEN, IN_ACCESS and IN_CLOSE_NOWRITE, left out here.
constexpr std::uint32_t kWriteEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                                       IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                       IN_MOVE_SELF;

QString EventNames(std::uint32_t mask) {
    static const struct {
        std::uint32_t bit;
        const char* name;
    } names[] = {{IN_MODIFY, "modified"},       {IN_ATTRIB, "attributes changed"},
                 {IN_CLOSE_WRITE, "written"},   {IN_CREATE, "created"},
                 {IN_DELETE, "deleted"},        {IN_MOVED_FROM, "renamed away"},
                 {IN_MOVED_TO, "renamed here"}, {IN_DELETE_SELF, "folder deleted"},
                 {IN_MOVE_SELF, "folder moved"}};
    QStringList found;
    for (const auto& entry : names) {
        if (mask & entry.bit) found << QString::fromLatin1(entry.name);
    }
    return found.join(QLatin1Char('+'));
}

}  // namespace

FolderWriteWatch::FolderWriteWatch(const QByteArray& folder) {
    // Without IN_NONBLOCK the last read in TakeWrites would wait for a new event instead of
    // failing.
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0) m_watch = ::inotify_add_watch(m_fd, folder.constData(), kWriteEvents);
}

FolderWriteWatch::~FolderWriteWatch() {
    if (m_fd >= 0) ::close(m_fd);
}

QStringList FolderWriteWatch::TakeWrites() {
    QStringList writes;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t offset = 0; offset < length;) {
            inotify_event event;
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* name = buffer + offset + sizeof(inotify_event);
            // The kernel also sends events not asked for, such as IN_IGNORED when a watch ends.
            if (event.mask & kWriteEvents) {
                // An event of the folder itself carries no name.
                const QString who = event.len > 0 ? QString::fromUtf8(name) : QStringLiteral(".");
                writes << who + QStringLiteral(": ") + EventNames(event.mask);
            }
            // Records vary in size: with a 16-byte header and a len of 16, the next starts 32
            // bytes on.
            offset += ssize_t(sizeof(inotify_event) + event.len);
        }
    }
    return writes;
}
