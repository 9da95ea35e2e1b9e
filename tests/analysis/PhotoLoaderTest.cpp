/*
 * Checks how LoadPhoto moves a photo's first kPhotoReadSize bytes into the global g_photoBuffer
 * and sets g_bPhotoLoaded, and how FilePhotoSource opens and reads real files. LoadFile chains the
 * two, opening a path and then loading from it, while FailingSource and RecordingSource stand in
 * for the file where a test needs a failure or a count of calls. Both globals outlive a single
 * test, so the fixture clears them first, and ExpectBufferHolds then compares the whole buffer
 * with the expected photo. The pipe and sparse-file tests also call the source directly, to see
 * exact return values and errors.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "FilePhotoSource.h"
#include "PhotoLoader.h"
#include "SharedState.h"
#include "TempFolder.h"

namespace {

// Bytes that are never zero and differ from their neighbours, so a stale or
// shifted byte shows.
std::string PatternBytes(std::size_t length, int seed) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // The remainder is 0 to 254, so adding 1 keeps it within 1 to 255. Two seeds give
        // different bytes at the same index: at index 0, seed 3 gives 4 and seed 11 gives 12, so
        // leftovers of one photo cannot pass for the other.
        bytes[i] = static_cast<char>(1 + (i * 7 + seed) % 255);
    }
    return bytes;
}

PhotoLoadResult LoadFile(const std::string& path) {
    FilePhotoSource source;
    const int openError = source.Open(path);
    // A failed open returns its error code here without reaching LoadPhoto, so the shared buffer
    // and flag are not touched.
    if (openError != 0) {
        return PhotoLoadResult{false, openError};
    }
    return LoadPhoto(source);
}

void ExpectBufferHolds(std::string_view photo) {
    // Only the part that fits the read is compared. With a read size of 4000, a 4001-byte photo
    // has 4000 bytes kept, and its last byte must appear as zero in the buffer.
    const std::size_t kept = std::min(photo.size(), kPhotoReadSize);
    EXPECT_TRUE(
        std::equal(photo.begin(), photo.begin() + kept, g_photoBuffer.begin(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    EXPECT_TRUE(std::all_of(g_photoBuffer.begin() + kept, g_photoBuffer.end(), [](std::uint8_t b) {
        return b == 0;
    })) << "a byte past the photo is not zero";
}

// A source that hands over some bytes and then reports a failure.
class FailingSource : public PhotoSource {
public:
    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override {
        // Writes up to 100 bytes before failing, so a load that read straight into the shared
        // buffer would leave 0x5a there and be caught.
        std::fill_n(destination, std::min<std::size_t>(count, 100), 0x5a);
        return -1;
    }
    std::ptrdiff_t ReadAt(std::uint64_t, std::uint8_t*, std::size_t) override { return -1; }
    int LastError() const override { return EIO; }
};

// A source that records how it was asked.
class RecordingSource : public PhotoSource {
public:
    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override {
        // Read and ReadAt share this counter, so a total of 1 also shows that no positioned read
        // was made.
        ++calls;
        lastCount = count;
        std::fill_n(destination, count, 0x33);
        return static_cast<std::ptrdiff_t>(count);
    }
    std::ptrdiff_t ReadAt(std::uint64_t, std::uint8_t*, std::size_t) override {
        ++calls;
        return 0;
    }
    int LastError() const override { return 0; }

    int calls = 0;
    std::size_t lastCount = 0;
};

class PhotoLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_bPhotoLoaded = 0;
        g_photoBuffer.fill(0);
    }
    TempFolder m_folder;
};

TEST_F(PhotoLoaderTest, LoadKeepsTheFirst4000BytesAndZerosTheRestAfterALongerPhoto) {
    const std::string longPhoto = m_folder.Write("long.jpg", PatternBytes(1 << 20, 3));
    // The lengths cover an empty photo and both sides of the read size.
    for (const std::size_t length : {0, 1, 10, 3999, 4000, 4001}) {
        SCOPED_TRACE(length);
        // Reloaded on each turn so that the buffer is full of nonzero bytes before the shorter
        // photo arrives; otherwise missing zeroing could go unnoticed.
        ASSERT_TRUE(LoadFile(longPhoto).ok);
        const std::string photo = PatternBytes(length, 11);
        const PhotoLoadResult result = LoadFile(m_folder.Write("photo.jpg", photo));
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.error, 0);
        EXPECT_EQ(g_bPhotoLoaded, 1);
        ExpectBufferHolds(photo);
    }
}

TEST_F(PhotoLoaderTest, LoadAsksTheSourceOnceFor4000Bytes) {
    RecordingSource source;
    ASSERT_TRUE(LoadPhoto(source).ok);
    EXPECT_EQ(source.calls, 1);
    EXPECT_EQ(source.lastCount, kPhotoReadSize);
    EXPECT_EQ(g_photoBuffer[kPhotoReadSize - 1], 0x33);
    EXPECT_EQ(g_photoBuffer[kPhotoReadSize], 0);
}

TEST_F(PhotoLoaderTest, FailedReadLeavesTheSharedStateAsItWas) {
    FailingSource failing;
    PhotoLoadResult result = LoadPhoto(failing);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, EIO);
    EXPECT_EQ(g_bPhotoLoaded, 0) << "a failed first load must not mark a photo as loaded";

    // The second half repeats the failure over a loaded photo: the flag must stay 1 and the old
    // bytes must survive.
    const std::string photo = PatternBytes(2500, 5);
    ASSERT_TRUE(LoadFile(m_folder.Write("photo.jpg", photo)).ok);
    result = LoadPhoto(failing);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, EIO);
    EXPECT_EQ(g_bPhotoLoaded, 1);
    ExpectBufferHolds(photo);  // none of the bytes the failing read delivered
}

TEST_F(PhotoLoaderTest, OpenRefusesMissingFilesAndFolders) {
    FilePhotoSource source;
    EXPECT_EQ(source.Open(m_folder.PathOf("missing.jpg")), ENOENT);
    EXPECT_FALSE(source.IsOpen());
    EXPECT_EQ(source.Read(nullptr, 0), -1);

    const std::string photo = PatternBytes(100, 9);
    ASSERT_TRUE(LoadFile(m_folder.Write("photo.jpg", photo)).ok);
    const PhotoLoadResult folder = LoadFile(m_folder.PathOf(""));
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.error, EISDIR);
    ExpectBufferHolds(photo);  // the folder is refused before anything is replaced
}

TEST_F(PhotoLoaderTest, FifoWithoutWriterReadsAsAnEmptyPhoto) {
    const std::string fifo = m_folder.PathOf("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Filled with nonzero bytes so that the zeros expected below can only come from the load
    // itself.
    g_photoBuffer.fill(0x77);
    const PhotoLoadResult result = LoadFile(fifo);  // must return, not wait for a writer
    EXPECT_TRUE(result.ok);
    ExpectBufferHolds("");
}

TEST_F(PhotoLoaderTest, FifoWithAQuietWriterFailsInsteadOfWaiting) {
    const std::string fifo = m_folder.PathOf("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Opening for both reading and writing succeeds on Linux with no reader present, where a
    // write-only non-blocking open would fail with ENXIO.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // holds the pipe open
    ASSERT_GE(writer, 0);

    FilePhotoSource source;
    ASSERT_EQ(source.Open(fifo), 0);
    std::vector<std::uint8_t> bytes(kPhotoReadSize);
    // An empty pipe that still has a writer gives EAGAIN; end of file, a return of 0, comes only
    // when no writer is left.
    EXPECT_EQ(source.Read(bytes.data(), bytes.size()), -1);
    EXPECT_EQ(source.LastError(), EAGAIN);

    // What the writer has put in is delivered without waiting for more.
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    EXPECT_EQ(source.Read(bytes.data(), bytes.size()), 3);
    ::close(writer);
}

TEST_F(PhotoLoaderTest, HugeSparseFileCostsOnlyItsFirstBytes) {
    const std::string path = m_folder.Write("huge.jpg", "head");
    // Extending the file leaves a hole that reads as zeros, so "head" is followed by zeros up to
    // 10,737,418,240 bytes. The LL suffix keeps the shift from overflowing an int.
    if (::truncate(path.c_str(), 10LL << 30) != 0) {
        GTEST_SKIP() << "no sparse file of 10 GB here: " << std::strerror(errno);
    }
    FilePhotoSource source;
    ASSERT_EQ(source.Open(path), 0);
    // The 16 extra bytes are a guard area that the read must leave at 0xee.
    std::vector<std::uint8_t> bytes(kPhotoReadSize + 16, 0xee);
    EXPECT_EQ(source.Read(bytes.data(), kPhotoReadSize), std::ptrdiff_t(kPhotoReadSize));
    EXPECT_EQ(bytes[kPhotoReadSize], 0xee) << "read past the requested count";
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "head");
}

TEST_F(PhotoLoaderTest, LoadLeavesThePhotoFileUntouched) {
    const std::string photo = PatternBytes(5000, 9);
    const std::string path = m_folder.Write("photo.jpg", photo);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(LoadFile(path).ok);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    // The size alone would miss a rewrite of the same length, so the modification time is compared
    // down to the nanosecond. Access time is left out because reading may change it.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

}  // namespace
