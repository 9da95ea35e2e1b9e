// photo-corpus DIR COUNT: writes COUNT small D70-style photo files (4 to 8 KB)
// named p00000.jpg, p00001.jpg, ... into DIR, for the report speed benchmark.
// Each file carries "D70" in its header, a serial after "NO=" and a counter
// 876 bytes before it, all varying from file to file.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> PhotoBytes(unsigned index) {
    const std::size_t size = 4096 + (index * 2654435761u) % 4096;
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>((i * 31 + index) % 200 + 32);  // no 'D' run below
    }
    const std::string header = "\xFF\xD8\xFF\xE1 Exif NIKON CORPORATION NIKON D70 Ver.1.02 ";
    header.copy(reinterpret_cast<char*>(bytes.data()), header.size());
    for (std::size_t i = header.size(); i < 1100; ++i) {
        if (bytes[i] == 'D') bytes[i] = 'd';  // every 'D' of the model window begins "D70"
    }
    const std::size_t marker = 1900 + index % 1800;  // counter bytes stay past the model window
    char serial[16];
    std::snprintf(serial, sizeof serial, "NO= %08u", 20000000 + index);
    std::string(serial).copy(reinterpret_cast<char*>(bytes.data() + marker), 12);
    const unsigned count = index * 7 + 1;
    for (int i = 0; i < 4; ++i) {
        bytes[marker - 876 + i] = static_cast<unsigned char>(count >> (24 - 8 * i));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: photo-corpus DIR COUNT\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const unsigned count = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    for (unsigned index = 0; index < count; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "/p%05u.jpg", index);
        std::FILE* file = std::fopen((folder + name).c_str(), "wb");
        if (file == nullptr) {
            std::perror(name);
            return 1;
        }
        const std::vector<unsigned char> bytes = PhotoBytes(index);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return 0;
}
