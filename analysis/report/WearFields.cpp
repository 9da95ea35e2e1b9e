/*
 * Builds the wear fields from a rating that may be absent, keeping no state between calls.
 */
#include "WearFields.h"

FieldValue RatedCyclesValue(const RatedShutterLife* rated) {
    return rated ? FieldValue::Number(std::int64_t(rated->cycles)) : FieldValue::Null();
}

FieldValue RatedSourceValue(const RatedShutterLife* rated) {
    return rated ? FieldValue::OwnText(rated->sourceUrl) : FieldValue::Null();
}

FieldValue WearPercentValue(const RatedShutterLife* rated, const std::optional<WornCount>& worn) {
    // Both tests must precede the next line, which dereferences rating and count.
    if (rated == nullptr || !worn) return FieldValue::Null();
    return FieldValue::Decimal(WearPercentNumber(WearPercent(worn->count, *rated)));
}
