#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "BodyHistory.h"

// The body photos of a run, passed from the reading threads to the
// aggregation as text: each record length-prefixed, so any byte of a path or
// a text survives.
void AppendBodyPhotoRecord(std::string& out, const BodyPhoto& photo);
std::vector<BodyPhoto> BodyPhotosOfRecords(std::string_view records);
