#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Canon maker note: a bare IFD at `offset`, its offsets counting from the
// view's base. Only the bodies whose row in the table of bodies names a place
// (FileInfo or CameraInfo at the body's offset) give a count: the others keep
// it in the camera.
void ReadCanonMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                        ExifFields& fields, std::size_t& needed);
