/*
 * Gathers text in memory and sends it to a descriptor in blocks; Flush hands the block to
 * WriteAll, which loops until it is out or an error is stored. Once m_error is set, later flushes
 * drop their text unwritten and return false.
 */
#include "OutputStream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

OutputStream::OutputStream(int fd, std::size_t capacity)
    : m_fd(fd), m_threshold(capacity - capacity / 8) {
    m_text.reserve(capacity);
}

void OutputStream::Append(std::string_view text) {
    m_text.append(text);
}

void OutputStream::FlushIfFull() {
    if (m_text.size() >= m_threshold) {
        Flush();
    }
}

bool OutputStream::Flush() {
    if (!m_text.empty()) {
        WriteAll(m_text);
        m_text.clear();
    }
    return m_error == 0;
}

void OutputStream::WriteAll(std::string_view text) {
    while (m_error == 0 && !text.empty()) {
        const ssize_t written = ::write(m_fd, text.data(), text.size());
        if (written > 0) {
            // After a short write the loop goes on with the rest.
            text.remove_prefix(std::size_t(written));
        } else if (written == 0) {
            m_error = EIO;  // a descriptor that takes nothing would loop forever
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Someone else's non-blocking descriptor: wait until it takes more.
            pollfd ready{m_fd, POLLOUT, 0};
            // An interrupted poll is no error: the loop simply tries the write again.
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR) m_error = errno;
        } else {
            m_error = errno;
        }
    }
}
