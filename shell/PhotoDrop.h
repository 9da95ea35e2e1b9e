#pragma once

#include <QString>

class QMimeData;

// A photo or a folder dragged onto the window: exactly one local file or
// folder (a file that cannot be read is refused later by the open itself,
// with the same messages as a photo named on the command line; a folder
// shows the history of its photos' bodies).
namespace PhotoDrop {

// The dropped file's path, or empty when the data is not one local file.
QString PathOf(const QMimeData* data);

}  // namespace PhotoDrop
