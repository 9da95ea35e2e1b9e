#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Collects output in one large block and hands it to the stream with fwrite
// only when the block is nearly full, and at the end.
class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE* stream, std::size_t capacity = 1 << 20);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // The text to append to; call FlushIfFull() after each record.
    std::string& Text() { return m_text; }
    void FlushIfFull();
    // Writes everything held; false when the stream refused it.
    bool Flush();

private:
    std::FILE* m_stream;
    std::size_t m_threshold;
    std::string m_text;
};
