/*
 * Turns lines of JSON into chart bodies, all or nothing: ReadChartBodies hands each non-blank line
 * to BodyOf, and the first one refused drops the whole result. Input with no such line gives an
 * empty list, not a failure.
 */
#include "ChartBodies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<ChartBody> BodyOf(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    if (!object.value("name").isString() || !object.value("points").isArray()) {
        return std::nullopt;
    }
    ChartBody body;
    body.name = object.value("name").toString();
    const QJsonValue photos = object.value("photos");
    if (!photos.isUndefined() && (!photos.isDouble() || photos.toDouble() < 0)) return std::nullopt;
    body.photos = std::uint64_t(photos.toDouble());
    // The rated shutter life, when its maker gives one: both or neither.
    const QJsonValue cycles = object.value("ratedCycles");
    const QJsonValue text = object.value("ratedText");
    if (!cycles.isUndefined() || !text.isUndefined()) {
        // The upper bound is the largest std::uint32_t, which keeps the cast below in range.
        if (!cycles.isDouble() || cycles.toDouble() < 1 || cycles.toDouble() > 4294967295.0 ||
            !text.isString()) {
            return std::nullopt;
        }
        body.ratedCycles = std::uint32_t(cycles.toDouble());
        body.ratedText = text.toString();
    }
    for (const QJsonValue& value : object.value("points").toArray()) {
        // toArray() gives an empty array for any other type, so the size check refuses those too.
        const QJsonArray point = value.toArray();
        if (point.size() != 2 || !point[0].isDouble() || !point[1].isDouble()) {
            return std::nullopt;
        }
        // Seconds become milliseconds: [2, 50] is stored as (2000, 50).
        body.points.append(QPointF(point[0].toDouble() * 1000.0, point[1].toDouble()));
    }
    return body;
}

}  // namespace

std::optional<QList<ChartBody>> ReadChartBodies(const QByteArray& lines) {
    QList<ChartBody> bodies;
    for (const QByteArray& line : lines.split('\n')) {
        // A final newline makes split() give an empty last piece.
        if (line.trimmed().isEmpty()) continue;
        std::optional<ChartBody> body = BodyOf(line);
        if (!body) return std::nullopt;
        bodies.append(std::move(*body));
    }
    return bodies;
}
