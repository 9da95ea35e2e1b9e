// Whatever stands in the place of the profile's file or of its lock (a link
// to a photo, a FIFO, a device, a folder, a lock that never comes free), the
// program starts and ends, and replaces nothing but its own settings.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>

#include "ChildProcess.h"
#include "ChildProgram.h"
#include "CraftedPhotos.h"
#include "EffectiveUser.h"
#include "InProcessProgram.h"
#include "QtTempFolder.h"
#include "ReachableProgram.h"
#include "ResourceIds.h"

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// What a path is, not followed: its kind, where a link leads, the bytes of a
// regular file.
struct Entry {
    mode_t kind = 0;  // 0: nothing there
    QByteArray linkTarget;
    QByteArray bytes;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << "kind " << std::oct << entry.kind << std::dec << ", link \""
         << entry.linkTarget.constData() << "\", " << entry.bytes.size() << " bytes";
}

Entry Look(const QString& path) {
    Entry entry;
    struct stat info {};
    if (::lstat(Native(path).constData(), &info) != 0) return entry;
    entry.kind = info.st_mode & S_IFMT;
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(Native(path).constData(), target, sizeof target);
        if (length > 0) entry.linkTarget = QByteArray(target, length);
    }
    if (S_ISREG(info.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) entry.bytes = file.readAll();
    }
    return entry;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool MakeFifo(const QString& path) {
    return ::mkfifo(Native(path).constData(), 0644) == 0;
}

// A device node of the test's own, in its folder, numbered as the null device.
bool MakeDevice(const QString& path) {
    return ::mknod(Native(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool MakeFolder(const QString& path) {
    return QDir().mkpath(path);
}

const QByteArray kOurSettings = "[Recent%20File%20List]\nFile1=/photos/ancienne.jpg\n";

// The save, through a link (or a second name) in the profile's place: what
// is not this program's settings is left alone, link and all; this
// program's settings are updated where the link leads, and the link stays.
TEST(ProfilePlaceTest, SaveReplacesNothingButThisProgramsSettings) {
    struct Case {
        const char* name;
        std::function<bool(const QString& target)> makeTarget;  // none: a link to nowhere
        bool secondName;  // a hard link in place of a symbolic one
        bool updated;
    };
    const auto photo = [](const QString& target) {
        return WriteFile(target, QByteArray::fromStdString(CraftedPhotos::D2(7)));
    };
    const Case cases[] = {
        {"link to a photo", photo, false, false},
        {"second name of a photo", photo, true, false},
        {"link to another program's settings",
         [](const QString& t) { return WriteFile(t, "[General]\n; notes\nrendez-vous=mardi\n"); },
         false, false},
        {"link to a FIFO", MakeFifo, false, false},
        {"link to a device", MakeDevice, false, false},
        {"link to a folder", MakeFolder, false, false},
        {"link leading nowhere", nullptr, false, false},
        {"link to this program's settings",
         [](const QString& t) { return WriteFile(t, kOurSettings); }, false, true},
        {"link to another program's settings with a section named as ours",
         [](const QString& t) {
             return WriteFile(t, "; comment\n[Settings]\nfoo=bar\n[Other]\nkey=\"a b\"\n");
         },
         false, false},
        // The program never writes an empty file, and makes its own under
        // its own name: an empty file reached by another name is someone
        // else's, a log say.
        {"link to an empty file", [](const QString& t) { return WriteFile(t, {}); }, false, false},
        {"second name of an empty file", [](const QString& t) { return WriteFile(t, {}); }, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessProgram run;
        ASSERT_TRUE(QDir().mkpath(run.ProfileFolder()));
        const QString opened =
            run.MakeFile("photo.jpg", QByteArray::fromStdString(CraftedPhotos::D2(31)));
        const QString target = run.TempPath("cible");
        if (c.makeTarget) {
            ASSERT_TRUE(c.makeTarget(target));
        }
        const QByteArray place = Native(run.ProfileFile());
        ASSERT_EQ(c.secondName ? ::link(Native(target).constData(), place.constData())
                               : ::symlink(Native(target).constData(), place.constData()),
                  0);
        const Entry placeBefore = Look(run.ProfileFile());
        const Entry targetBefore = Look(target);

        ASSERT_TRUE(run.Start());
        run.Command(ID_APPAREIL_D2X);
        run.openAnswers = {opened};
        run.Key(Qt::Key_O);
        ASSERT_EQ(run.Title(), "photo.jpg - Obturon3");
        EXPECT_EQ(run.Exit(), 0);
        EXPECT_TRUE(run.boxes.requests.empty());

        const Entry placeAfter = Look(run.ProfileFile());
        EXPECT_EQ(placeAfter.kind, placeBefore.kind);
        EXPECT_EQ(placeAfter.linkTarget, placeBefore.linkTarget);
        if (c.updated) {
            const QSettings profile(target, QSettings::IniFormat);
            EXPECT_EQ(profile.value("Recent File List/File1").toString(), opened);
        } else {
            EXPECT_EQ(Look(target), targetBefore);
        }
    }
}

// The real program with a FIFO, a device or a folder in the profile's place:
// it starts (a read that waits would never show the window), ends after its
// first paint, and leaves the thing as it was.
TEST(ProfilePlaceTest, ProgramStartsAndEndsWhateverStandsInThePlaceOfItsProfile) {
    struct Case {
        const char* name;
        std::function<bool(const QString& place, const QString& folder)> make;
    };
    const Case cases[] = {
        {"FIFO", [](const QString& place, const QString&) { return MakeFifo(place); }},
        {"device", [](const QString& place, const QString&) { return MakeDevice(place); }},
        {"folder", [](const QString& place, const QString&) { return MakeFolder(place); }},
        {"link to a FIFO",
         [](const QString& place, const QString& folder) {
             const QString fifo = folder + "/fifo";
             return MakeFifo(fifo) && QFile::link(fifo, place);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtTempFolder config;
        const QString folder = config.path() + "/Local AppWizard-Generated Applications";
        const QString place = folder + "/Obturon3.conf";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(c.make(place, config.path()));
        const Entry before = Look(place);

        const ChildProgram program(OBTURON3_PROGRAM, Native(config.path()));
        const ChildProgram::Outcome outcome = program.Run({}, 60000);
        ASSERT_TRUE(outcome.ended) << outcome.errors.constData();
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors.constData();
        EXPECT_EQ(Look(place), before);
    }
}

// A pid that no process has: that of a child already ended and reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A lock that never comes free: the program waits a moment for it, then gives
// the save up and ends, the profile as it was.
TEST(ProfilePlaceTest, ExitGivesTheSaveUpWhenTheLockNeverComesFree) {
    struct Case {
        const char* name;
        std::function<bool(const QString& lock)> make;
        bool asNobody;  // in a folder the program cannot write
    };
    std::unique_ptr<QLockFile> held;
    const Case cases[] = {
        {"lock is a folder", MakeFolder, false},
        {"lock is a FIFO", MakeFifo, false},
        {"lock held by a running process",
         [&held](const QString& lock) {
             held = std::make_unique<QLockFile>(lock);
             return held->tryLock(0);
         },
         false},
        {"stale lock in a folder the user cannot write",
         [](const QString& lock) {
             const QByteArray info = QByteArray::number(EndedProcess()) + "\nobturon3\n" +
                                     QSysInfo::machineHostName().toUtf8() + "\n";
             return WriteFile(lock, info);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asNobody && !EffectiveUser::CanActAs()) {
            std::cout << "[  SKIPPED ] " << c.name << ": cannot act as another user than root\n";
            continue;
        }
        QtTempFolder config;
        const QString folder = config.path() + "/Local AppWizard-Generated Applications";
        const QString profile = folder + "/Obturon3.conf";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteFile(profile, kOurSettings));
        ASSERT_TRUE(c.make(profile + ".lock"));
        if (c.asNobody) {
            ::chmod(Native(config.path()).constData(), 0755);
            ::chmod(Native(folder).constData(), 0555);
        }

        ChildProgram program(OBTURON3_PROGRAM, Native(config.path()));
        if (c.asNobody) program.RunAsUser(EffectiveUser::kNobody);
        const ChildProgram::Outcome outcome = program.Run({}, 60000);
        ASSERT_TRUE(outcome.ended) << outcome.errors.constData();
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors.constData();
        EXPECT_EQ(Look(profile).bytes, kOurSettings);
        ::chmod(Native(folder).constData(), 0755);
        held.reset();
    }
}

// The settings' place follows the environment only where it is sound: a
// relative XDG_CONFIG_HOME is ignored (the settings go under the home, never
// under the current folder), and with no home at all the program keeps no
// settings and says so once. The run without a home is made as a user who
// cannot write "/", where such settings would otherwise land.
TEST(ProfilePlaceTest, TheSettingsPlaceIgnoresARelativeXdgHomeAndNeedsAHome) {
    struct Case {
        const char* name;
        bool withHome;
        bool asNobody;
    };
    const Case cases[] = {{"relative XDG_CONFIG_HOME", true, false}, {"no home", false, true}};
    const QString said = QStringLiteral(
        "Obturon3 : aucun dossier personnel utilisable (HOME), les réglages ne sont pas gardés.\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asNobody && !EffectiveUser::CanActAs()) {
            std::cout << "[  SKIPPED ] " << c.name << ": cannot act as another user than root\n";
            continue;
        }
        QtTempFolder folder;
        ::chmod(Native(folder.path()).constData(), 0755);
        const QString photo = folder.Write(
            "d70.jpg", QByteArray::fromStdString(CraftedPhotos::D70("20025585", 12345)));
        const QString home = folder.filePath("home");
        const QString work = folder.filePath("work");
        ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(work));
        ::chmod(Native(work).constData(), 0777);

        ChildProcess program("/bin/sh");
        program.SetEnvironment("QT_QPA_PLATFORM", "offscreen");
        program.SetEnvironment("OBTURON3_QUIT_AFTER_FIRST_PAINT", "1");
        program.SetEnvironment("XDG_CONFIG_HOME", "conf");
        if (c.withHome) {
            program.SetEnvironment("HOME", home.toStdString());
        } else {
            program.RemoveEnvironment("HOME");
            program.RemoveEnvironment("XDG_CONFIG_HOME");
        }
        // The shell is copied where that user reaches it, not the program it
        // starts: that copy is made here.
        std::optional<ReachableProgram> reachable;
        if (c.asNobody) {
            program.RunAsUser(EffectiveUser::kNobody);
            reachable.emplace(OBTURON3_PROGRAM);
            ASSERT_TRUE(reachable->Valid()) << reachable->Error();
        }
        const ChildProcess::Outcome outcome =
            program.Run({"-c", "cd \"$1\" && exec \"$2\" \"$3\"", "sh", work.toStdString(),
                         reachable ? reachable->Path() : OBTURON3_PROGRAM, photo.toStdString()},
                        60000);
        ASSERT_TRUE(outcome.ended) << outcome.errors;
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
        const QString errors = QString::fromStdString(outcome.errors);
        EXPECT_EQ(errors.count(said), c.withHome ? 0 : 1) << outcome.errors;
        EXPECT_TRUE(QDir(work).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot));
        const Entry settings =
            Look(home + "/.config/Local AppWizard-Generated Applications/Obturon3.conf");
        EXPECT_EQ(settings.kind, c.withHome ? S_IFREG : 0);
        if (c.withHome) {
            EXPECT_TRUE(settings.bytes.contains("d70.jpg")) << settings.bytes.constData();
        }
    }
}

}  // namespace
