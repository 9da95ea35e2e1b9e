// core-memory-speed FOLDER RUNS: the analysis core's time per photo on bytes
// held in memory, the same work the web page's compiled core does for each
// photo (both readings, the JSON line, the CSV row and the record of the
// bodies), to set the page's core beside: each file's first MiB is read
// once, then all are reported RUNS times. Prints the best run's microseconds
// per photo.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "BodyHistory.h"
#include "BodyPhotoRecords.h"
#include "ExifFields.h"
#include "PhotoFileReport.h"
#include "PhotoReportFields.h"
#include "SharedState.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: core-memory-speed FOLDER RUNS\n");
        return 2;
    }
    struct Photo {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Photo> photos;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes(kExifReadCap);
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        bytes.resize(std::size_t(in.gcount()));
        photos.push_back({entry.path().filename().string(), std::move(bytes)});
    }
    std::sort(photos.begin(), photos.end(),
              [](const Photo& a, const Photo& b) { return a.name < b.name; });
    if (photos.empty()) return 1;
    double best = 1e300;
    std::size_t written = 0;
    for (int run = 0; run < std::atoi(argv[2]); ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (const Photo& photo : photos) {
            const PhotoFileReport report = ReportPhotoBytes(photo.bytes, kNoCameraModel);
            std::string out;
            AppendJsonReport(out, photo.name, report);
            AppendCsvReport(out, photo.name, report);
            AppendBodyPhotoRecord(out, BodyPhotoOf(photo.name, report.exif));
            written += out.size();
        }
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    std::printf("%.2f\n", best / double(photos.size()));
    return written == 0;
}
