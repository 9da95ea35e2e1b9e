#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "CProfileText.h"

// The profile's settings file. It sits in a folder the user controls, so its
// name may stand for a link, a FIFO, a device, a folder or someone else's
// file, and another run may hold its lock; whatever is there:
// - reading never blocks: anything but a regular file holding settings text
//   reads as no settings;
// - saving replaces only a regular file holding nothing but this program's
//   own settings in its form (see CProfileText), or an empty one where the
//   program makes its file: under its own name, not through a link or a
//   second name; through a link the link stays and its target is replaced;
//   anything else is left alone and nothing is written;
// - the lock, "<file>.lock", is waited for at most kLockWaitMs, then the save
//   is given up.
// The settings are read and written as plain text (CProfileText).
class CProfileFile {
public:
    static constexpr int kLockWaitMs = 1500;

    explicit CProfileFile(QString path) : m_path(std::move(path)) {}

    // <config folder>/<organization>/<application>.conf; empty when there is
    // no config folder (no usable home), and then no settings are kept: an
    // empty path reads as no settings and is never written.
    static QString PathFor(const QString& organization, const QString& application);
    // The config folder: this one when not empty, else UserConfigFolder().
    static void SetConfigFolder(const QString& folder);
    // $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config when
    // HOME is an absolute path to a folder; empty when neither is usable.
    static QString UserConfigFolder();

    const QString& Path() const { return m_path; }

    // Runs `read` over the settings the file holds (none when there are none
    // to read).
    void Read(const std::function<void(const CProfileText&)>& read) const;
    // Holding the lock, runs `change` over the settings as the file holds
    // them now and puts the result in its place. False when nothing was
    // written (it needed no change, or was left alone).
    bool Update(const std::function<void(CProfileText&)>& change) const;

    // Empty (or blank), or nothing but this program's own settings in its
    // form (CProfileText::Parse).
    static bool IsSettingsText(const QByteArray& bytes);

private:
    QString m_path;
};
