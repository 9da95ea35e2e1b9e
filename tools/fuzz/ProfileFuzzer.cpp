// Fuzz target: the framework's profile load. The input becomes the profile's
// settings file in a private XDG_CONFIG_HOME; the load must never fail, must
// yield at most four distinct recent files, each naming exactly one file name
// (an entry that does not is dropped), and saving then loading again must
// give back the same list; a file that is not the program's own settings
// must be left byte for byte as it was, and one that is must stay so after
// the save (its keys in its sections); a second save must leave the file as
// the first left it.
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CProfileFile.h"
#include "CWinApp.h"
#include "FuzzCheck.h"
#include "NativeFileName.h"

namespace {

const QString kRegistryKey = QStringLiteral("Local AppWizard-Generated Applications");
const QString kAppName = QStringLiteral("Obturon3");
QString g_profilePath;

void WriteProfile(const std::uint8_t* data, std::size_t size) {
    QFile file(g_profilePath);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
}

QByteArray ReadProfile() {
    QFile file(g_profilePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckRecentFiles(const QStringList& paths) {
    FUZZ_CHECK(paths.size() <= 4);
    FUZZ_CHECK(QSet<QString>(paths.begin(), paths.end()).size() == paths.size());
    for (const QString& path : paths) {
        FUZZ_CHECK(!path.isEmpty());
        FUZZ_CHECK(NativeFileName::Decode(NativeFileName::Encode(path)) == path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // On a memory file system when there is one: every save syncs its file.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string folder = std::string(base) + "/obturon3-fuzz-profile-XXXXXX";
    FUZZ_CHECK(::mkdtemp(folder.data()) != nullptr);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("TMPDIR", folder.c_str(), 1);  // where the settings are parsed
    static int argc = 1;
    static char name[] = "fuzz-profile";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives as long as the process
    QDir(QString::fromLocal8Bit(folder.c_str())).mkpath(kRegistryKey);
    g_profilePath = QString::fromLocal8Bit(folder.c_str()) + QLatin1Char('/') + kRegistryKey +
                    QLatin1Char('/') + kAppName + QStringLiteral(".conf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteProfile(data, size);
    QStringList loaded;
    int previewPages = 0;
    {
        CWinApp app(kAppName);
        app.SetRegistryKey(kRegistryKey);
        FUZZ_CHECK(app.Profile().Path() == g_profilePath);
        app.LoadStdProfileSettings(4);
        loaded = app.GetRecentFileList().Paths();
        previewPages = app.m_nNumPreviewPages;
        CheckRecentFiles(loaded);
        app.SaveStdProfileSettings();
    }
    const QByteArray saved = ReadProfile();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!CProfileFile::IsSettingsText(input)) {
        FUZZ_CHECK(loaded.isEmpty());
        FUZZ_CHECK(saved == input);
    } else {
        FUZZ_CHECK(CProfileFile::IsSettingsText(saved));
    }
    CWinApp again(kAppName);
    again.SetRegistryKey(kRegistryKey);
    again.LoadStdProfileSettings(4);
    FUZZ_CHECK(again.GetRecentFileList().Paths() == loaded);
    FUZZ_CHECK(previewPages == 0 || again.m_nNumPreviewPages == previewPages);
    again.SaveStdProfileSettings();
    FUZZ_CHECK(ReadProfile() == saved);
    return 0;
}
