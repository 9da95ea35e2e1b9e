#pragma once

#include <string_view>

// Whether a file's name ends like a photo's (".jpg", ".NEF", ...): in a
// folder, only such files are read, by the report tool and by the web page.
bool HasPhotoExtension(std::string_view name);
