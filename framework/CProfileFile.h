#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSettings;

// The profile's settings file. It sits in a folder the user controls, so its
// name may stand for a link, a FIFO, a device, a folder or someone else's
// file, and another run may hold its lock; whatever is there:
// - reading never blocks: anything but a regular file holding settings text
//   reads as no settings;
// - saving replaces only a regular file that is empty or holds settings text
//   of this program; through a link the link stays and its target is
//   replaced; anything else is left alone and nothing is written;
// - the lock, "<file>.lock", is waited for at most kLockWaitMs, then the save
//   is given up.
// The settings themselves are read and changed by QSettings over a private
// copy of the bytes, so that QSettings never opens the file itself.
class CProfileFile {
public:
    static constexpr int kLockWaitMs = 1500;

    explicit CProfileFile(QString path) : m_path(std::move(path)) {}

    // <config folder>/<organization>/<application>.conf.
    static QString PathFor(const QString& organization, const QString& application);
    // The config folder: this one when not empty, else $XDG_CONFIG_HOME or
    // ~/.config.
    static void SetConfigFolder(const QString& folder);

    const QString& Path() const { return m_path; }

    // Runs `read` over the settings the file holds (none when there are none
    // to read).
    void Read(const std::function<void(QSettings&)>& read) const;
    // Holding the lock, runs `change` over the settings as the file holds
    // them now and puts the result in its place. False when nothing was
    // written (it needed no change, or was left alone).
    bool Update(const std::function<void(QSettings&)>& change) const;

    // Empty (or blank), or text in the form this program writes: no NUL
    // byte, every line a section, a comment or a key with "=", and a section
    // of this program's own ("Recent File List" or "Settings").
    static bool IsSettingsText(const QByteArray& bytes);

private:
    QString m_path;
};
