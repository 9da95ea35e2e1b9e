#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "BodyHistory.h"

// The body photos of a run as text, each record length-prefixed so that any
// byte of a path or a text survives: what the report tool's reading threads
// pass to its aggregation, and what the page keeps of each photo it read.
void AppendBodyPhotoRecord(std::string& out, const BodyPhoto& photo);
std::vector<BodyPhoto> BodyPhotosOfRecords(std::string_view records);
