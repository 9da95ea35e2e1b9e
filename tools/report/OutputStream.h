#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Output to a file descriptor in large blocks, with write(2): partial writes
// go on, an interrupted write is retried, and a descriptor left non-blocking
// is waited on. The first write that fails is kept; nothing more is written
// after it, and Failed()/Error() tell it at the end.
class OutputStream {
public:
    // 64 KiB: a pipe's whole buffer in one write, and a block that stays in
    // the processor's cache while it fills (a megabyte cost 5 % more time).
    explicit OutputStream(int fd, std::size_t capacity = std::size_t(1) << 16);
    ~OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void Append(std::string_view text);
    // Writes what is held once the block is nearly full.
    void FlushIfFull();
    // Writes everything held; false once any write has failed.
    bool Flush();

    bool Failed() const { return m_error != 0; }
    int Error() const { return m_error; }

private:
    void WriteAll(std::string_view text);

    int m_fd;
    std::size_t m_threshold;
    std::string m_text;
    int m_error = 0;
};
