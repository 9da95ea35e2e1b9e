/*
 * Defines the one process-wide copy of the state the header declares.
 */
#include "SharedState.h"

std::int32_t g_nCameraModel = kNoCameraModel;
std::int32_t g_bPhotoLoaded = 0;
PhotoBuffer g_photoBuffer{};
