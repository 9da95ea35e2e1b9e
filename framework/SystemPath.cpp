/*
 * Splits a path at its last slash, has realpath resolve the folder part and joins the last name
 * back on, working on NativeFileName's bytes so that names outside UTF-8 survive.
 */
#include "SystemPath.h"

#include <unistd.h>

#include <QByteArray>
#include <climits>
#include <cstdlib>

#include "NativeFileName.h"

namespace {

QByteArray Absolute(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    // Given a null buffer, getcwd allocates the result, which has to be freed here.
    char* folder = ::getcwd(nullptr, 0);
    if (folder == nullptr) return path;
    QByteArray absolute(folder);
    std::free(folder);
    if (!absolute.endsWith('/')) absolute += '/';
    return absolute + path;
}

bool RealPath(const QByteArray& path, QByteArray& resolved) {
    char buffer[PATH_MAX];
    if (::realpath(path.constData(), buffer) == nullptr) return false;
    resolved = buffer;
    return true;
}

}  // namespace

QString SystemPath::Resolve(const QString& path) {
    if (path.isEmpty()) return path;
    const QByteArray absolute = Absolute(NativeFileName::Encode(path));
    const qsizetype slash = absolute.lastIndexOf('/');
    const QByteArray name = absolute.mid(slash + 1);
    // In "/a.jpg" the slash is at 0 and left(0) would be empty, so the root is named outright.
    const QByteArray folder = slash > 0 ? absolute.left(slash) : QByteArray("/");
    QByteArray resolved;
    if (slash < 0 || name.isEmpty() || name == "." || name == "..") {
        // No last name to keep: the whole path is a folder.
        return NativeFileName::Decode(RealPath(absolute, resolved) ? resolved : absolute);
    }
    if (!RealPath(folder, resolved)) return NativeFileName::Decode(absolute);
    // The root already ends with a slash; other resolved folders do not.
    if (!resolved.endsWith('/')) resolved += '/';
    return NativeFileName::Decode(resolved + name);
}
