// Fuzz target: the framework's profile load. The input becomes the profile's
// settings file in a private XDG_CONFIG_HOME; the load must never fail, must
// yield at most four distinct recent files, and saving then loading again
// must give back the same list.
#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "CWinApp.h"
#include "FuzzCheck.h"

namespace {

const QString kRegistryKey = QStringLiteral("Local AppWizard-Generated Applications");
const QString kAppName = QStringLiteral("Obturon3");
QString g_profilePath;

// Qt keeps parsed settings files and reads one again only when its size or
// modification time changed: every input gets a time of its own.
void WriteProfile(const std::uint8_t* data, std::size_t size) {
    static std::time_t stamp = 1000000000;
    QFile file(g_profilePath);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    file.close();
    const timespec times[2] = {{++stamp, 0}, {stamp, 0}};
    FUZZ_CHECK(::utimensat(AT_FDCWD, QFile::encodeName(g_profilePath).constData(), times, 0) == 0);
}

void CheckRecentFiles(const QStringList& paths) {
    FUZZ_CHECK(paths.size() <= 4);
    FUZZ_CHECK(QSet<QString>(paths.begin(), paths.end()).size() == paths.size());
    for (const QString& path : paths) FUZZ_CHECK(!path.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/obturon3-fuzz-profile-XXXXXX";
    FUZZ_CHECK(::mkdtemp(folder) != nullptr);
    ::setenv("XDG_CONFIG_HOME", folder, 1);
    static int argc = 1;
    static char name[] = "fuzz-profile";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives as long as the process
    QDir(QString::fromLocal8Bit(folder)).mkpath(kRegistryKey);
    g_profilePath = QString::fromLocal8Bit(folder) + QLatin1Char('/') + kRegistryKey +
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
        FUZZ_CHECK(app.OpenProfile()->fileName() == g_profilePath);
        app.LoadStdProfileSettings(4);
        loaded = app.GetRecentFileList().Paths();
        previewPages = app.m_nNumPreviewPages;
        CheckRecentFiles(loaded);
        app.SaveStdProfileSettings();
    }
    CWinApp again(kAppName);
    again.SetRegistryKey(kRegistryKey);
    again.LoadStdProfileSettings(4);
    FUZZ_CHECK(again.GetRecentFileList().Paths() == loaded);
    FUZZ_CHECK(previewPages == 0 || again.m_nNumPreviewPages == previewPages);
    return 0;
}
