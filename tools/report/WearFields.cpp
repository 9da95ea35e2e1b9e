/*
 * Writes a shutter count's wear against its rated life as JSON or CSV; both take the percentage
 * from one helper, so they agree.
 */
#include "WearFields.h"

namespace {

std::optional<std::string> WearNumber(const RatedShutterLife* rated,
                                      const std::optional<std::uint32_t>& count) {
    // The rating is tested before it is dereferenced below. A count of 0 is still a count and gets
    // a percentage.
    if (rated == nullptr || !count) return std::nullopt;
    return WearPercentNumber(WearPercent(*count, *rated));
}

}  // namespace

void AppendJsonWear(JsonLine& line, const RatedShutterLife* rated,
                    const std::optional<std::uint32_t>& count) {
    line.Raw(",\"ratedShutterCycles\":");
    rated ? line.Number(std::int64_t(rated->cycles)) : line.Raw("null");
    line.Raw(",\"ratedShutterSource\":");
    rated ? line.OwnText(rated->sourceUrl) : line.Raw("null");
    line.Raw(",\"wearPercent\":");
    line.Raw(WearNumber(rated, count).value_or("null"));
}

std::array<std::string, 3> WearCsvFields(const RatedShutterLife* rated,
                                         const std::optional<std::uint32_t>& count) {
    // Gives three empty strings, not zero fields, so the row keeps its columns.
    if (rated == nullptr) return {};
    return {std::to_string(rated->cycles), std::string(rated->sourceUrl),
            WearNumber(rated, count).value_or("")};
}
