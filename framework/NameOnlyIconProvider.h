#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

// Icons and type names for the open dialog, told from the file's name alone.
// Qt's own provider asks the MIME database, which reads a file whose name
// says nothing of its type: as root in /proc, reading "kmsg" blocks for ever
// (and takes the kernel's messages). Nothing here opens a file.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    // The type the name gives, "application/octet-stream" when none.
    QMimeType TypeByName(const QFileInfo& info) const;

    QMimeDatabase m_types;
};
