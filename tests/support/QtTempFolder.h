#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "TempFolder.h"

// TempFolder with Qt's types: paths as QString, contents as QByteArray.
class QtTempFolder {
public:
    // The folder exists (TempFolder throws when it cannot make it).
    bool isValid() const { return std::filesystem::is_directory(m_folder.Path()); }
    QString path() const { return QFile::decodeName(m_folder.Path().c_str()); }
    QString filePath(const QString& name) const { return path() + QLatin1Char('/') + name; }

    // Writes a file of these bytes in the folder; returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const {
        return QFile::decodeName(
            m_folder.Write(QFile::encodeName(name).toStdString(), bytes.toStdString()).c_str());
    }

private:
    TempFolder m_folder;
};
