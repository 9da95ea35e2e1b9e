/*
 * Gathers text in a string and passes it to a stdio stream in blocks, flushing stdio's own buffer
 * each time.
 */
#include "OutputBuffer.h"

// The default capacity of 1048576 gives a threshold of 917504; the last eighth leaves room for the
// record that crosses it.
OutputBuffer::OutputBuffer(std::FILE* stream, std::size_t capacity)
    : m_stream(stream), m_threshold(capacity - capacity / 8) {
    m_text.reserve(capacity);
}

OutputBuffer::~OutputBuffer() {
    Flush();
}

void OutputBuffer::FlushIfFull() {
    if (m_text.size() >= m_threshold) {
        Flush();
    }
}

bool OutputBuffer::Flush() {
    bool written = true;
    if (!m_text.empty()) {
        written = std::fwrite(m_text.data(), 1, m_text.size(), m_stream) == m_text.size();
        m_text.clear();
    }
    return std::fflush(m_stream) == 0 && written;
}
