/*
 * Finds the model for a code and lets that model's reader interpret the buffer.
 */
#include "ShotReader.h"

#include "CameraModels.h"

std::optional<ShotReading> ReadShot(const PhotoBuffer& buffer, std::int32_t modelCode) {
    const CameraModel* model = CameraModelByCode(modelCode);
    if (model == nullptr) return std::nullopt;
    return model->reader(buffer, modelCode);
}
