/*
 * Picks the report reader by model code: the D2H, D2X and D200 share one, which also gets the
 * code, and an unlisted code gives nullopt.
 */
#include "ShotReader.h"

#include "D2Reader.h"
#include "D50Reader.h"
#include "D70Reader.h"

std::optional<ShotReading> ReadShot(const PhotoBuffer& buffer, std::int32_t modelCode) {
    switch (modelCode) {
        case kCameraD70:
            return ReadD70Report(buffer);
        case kCameraD50:
            return ReadD50Report(buffer);
        case kCameraD2H:
        case kCameraD2X:
        case kCameraD200:
            return ReadD2Report(buffer, modelCode);
        default:
            return std::nullopt;
    }
}
