// Bad input handed to the program by the open dialog or the command line:
// each gives a clear French message or a sound reading, never a hang or a
// crash, and a failed open loses nothing of what was shown before.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "AfxIds.h"
#include "CMainFrame.h"
#include "CraftedPhotos.h"
#include "EffectiveUser.h"
#include "InProcessProgram.h"
#include "NativeFileName.h"
#include "PhotoFolder.h"
#include "QtPrinters.h"
#include "ResourceIds.h"
#include "SharedState.h"
#include "ShotReader.h"

namespace {

// The count the view shows for the loaded bytes and the chosen model.
std::string CountShown() {
    const std::optional<ShotReading> reading = ReadShot(g_photoBuffer, g_nCameraModel);
    return reading ? reading->report.countDecimalText : std::string();
}

bool BufferIsZero() {
    return std::all_of(g_photoBuffer.begin(), g_photoBuffer.end(), [](auto b) { return b == 0; });
}

// Bytes read by this process so far, whatever the file.
long long BytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        good = photos.AddPhoto("bonne photo.jpg",
                               QByteArray::fromStdString(CraftedPhotos::D2(100000)));
        ASSERT_TRUE(run.Start());
        run.Command(ID_APPAREIL_D2X);
        Open(good);
        ASSERT_EQ(CountShown(), "100000");
        goodBuffer = g_photoBuffer;
    }

    void Open(const QString& path) {
        run.boxes.requests.clear();
        run.openAnswers = {path};
        run.Key(Qt::Key_O);
        run.Paint();
    }

    // The one box shown, with its %1 filled by `path` as the user reads it.
    void ExpectBox(const char* text, const QString& path) {
        ASSERT_EQ(run.boxes.requests.size(), 1u) << text;
        EXPECT_EQ(run.boxes.requests[0].text.toStdString(),
                  QString::fromUtf8(text).arg(NativeFileName::Display(path)).toStdString());
        EXPECT_EQ(run.boxes.requests[0].caption, "Obturon3");
    }

    // The failed open lost nothing: same title, same bytes, same reading.
    void ExpectGoodPhotoStillShown() {
        EXPECT_EQ(run.Title(), "bonne photo.jpg - Obturon3");
        EXPECT_TRUE(g_photoBuffer == goodBuffer);
        EXPECT_EQ(CountShown(), "100000");
    }

    PhotoFolder photos;
    InProcessProgram run;
    QString good;
    PhotoBuffer goodBuffer{};
};

TEST_F(BadInputTest, FilesThatCannotBeOpenedAreNamedInAMessageAndLoseNothing) {
    QDir folder(photos.Path(""));
    folder.mkdir("dossier.jpg");
    const QString dangling = folder.filePath("lien cassé.jpg");
    ASSERT_TRUE(QFile::link(folder.filePath("absente.jpg"), dangling));
    const QString loop = folder.filePath("boucle.jpg");
    ASSERT_TRUE(QFile::link(loop, loop));
    const struct {
        QString path;
        const char* text;
    } cases[] = {
        {folder.filePath("dossier.jpg"), "%1 est un dossier, pas un fichier."},
        {folder.filePath("absente.jpg"), "Impossible de trouver %1."},
        {dangling, "Impossible de trouver %1."},
        {loop, "%1 contient un chemin non valide."},
        {good + "/photo.jpg", "%1 contient un chemin non valide."},
    };
    for (const auto& c : cases) {
        Open(c.path);
        ExpectBox(c.text, c.path);
        ExpectGoodPhotoStillShown();
    }
}

TEST_F(BadInputTest, FileDeletedBetweenTheDialogAndTheReadIsNotFound) {
    const QString doomed =
        photos.AddPhoto("éphémère.jpg", QByteArray::fromStdString(CraftedPhotos::D70("1", 1)));
    run.onOpenAnswer = [](const QString& path) { QFile::remove(path); };
    Open(doomed);
    ExpectBox("Impossible de trouver %1.", doomed);
    ExpectGoodPhotoStillShown();
}

// Tests run as root, who may read every file: the open runs as "nobody".
TEST_F(BadInputTest, UnreadableFileIsAccessDenied) {
    const QString locked =
        photos.AddPhoto("privée.jpg", QByteArray::fromStdString(CraftedPhotos::D70("1", 1)));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    if (!EffectiveUser::CanActAs()) GTEST_SKIP() << "cannot act as another user than root";
    std::unique_ptr<EffectiveUser> nobody;
    run.onOpenAnswer = [&nobody](const QString&) { nobody = std::make_unique<EffectiveUser>(); };
    Open(locked);
    ASSERT_TRUE(nobody && nobody->Active());
    nobody.reset();
    ExpectBox("L'accès à %1 a été refusé.", locked);
    ExpectGoodPhotoStillShown();
}

// A FIFO with no writer and /dev/zero neither hang nor fail: they give what
// they hold (nothing, or zeros), which reads soundly as "no count".
TEST_F(BadInputTest, FifoWithoutWriterAndZeroDeviceGiveASoundReading) {
    const QString fifo = photos.Path("tube");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        Open(path);
        EXPECT_TRUE(run.boxes.requests.empty()) << path.toStdString();
        EXPECT_EQ(run.Title(), QFileInfo(path).fileName() + " - Obturon3");
        EXPECT_TRUE(BufferIsZero()) << path.toStdString();
        EXPECT_EQ(CountShown(), "non trouvé") << path.toStdString();
        Open(good);  // back to a photo between the two
    }
}

TEST_F(BadInputTest, HugeSparseFileIsReadOnlyForItsFirstBytes) {
    const QByteArray start = QByteArray::fromStdString(CraftedPhotos::D2(2024));
    const QByteArray huge = photos.Add("énorme.jpg", start);
    if (::truncate(huge.constData(), 10LL << 30) != 0) GTEST_SKIP() << "no room for a sparse file";
    const long long before = BytesReadSoFar();
    Open(QString::fromUtf8(huge));
    const long long read = BytesReadSoFar() - before;
    EXPECT_TRUE(run.boxes.requests.empty());
    EXPECT_EQ(run.Title(), "énorme.jpg - Obturon3");
    EXPECT_EQ(CountShown(), "2024");
    EXPECT_TRUE(std::equal(start.begin(), start.end(), g_photoBuffer.begin(),
                           [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }));
    EXPECT_LT(read, 1 << 20) << "more than the start of the file was read";
}

// The title shows the name as the user knows it: a link by its own name
// (its target is what is read), odd characters as they are.
TEST_F(BadInputTest, OddNamesAreShownAsTheyAreInTheTitle) {
    const QString target =
        photos.AddPhoto("cible.jpg", QByteArray::fromStdString(CraftedPhotos::D2(7)));
    const QString link = photos.Path("lien vers la photo.jpg");
    ASSERT_TRUE(QFile::link(target, link));
    QString deep = photos.Path("");
    while (deep.size() < 3600) {
        deep += QString(200, QLatin1Char('d')) + QLatin1Char('/');
        QDir().mkdir(deep);
    }
    const QString longName = QString(240, QChar(u'é')) + ".jpg";  // 484 bytes: too long
    const QString longPath = deep + QString(250, QLatin1Char('n')) + ".jpg";
    const QStringList names = {
        link,
        photos.AddPhoto("  deux  espaces .jpg", QByteArray::fromStdString(CraftedPhotos::D2(7))),
        photos.AddPhoto("guillemets \"'`.jpg", QByteArray::fromStdString(CraftedPhotos::D2(7))),
        photos.AddPhoto("%1 %2 $HOME *?.jpg", QByteArray::fromStdString(CraftedPhotos::D2(7)))};
    for (const QString& path : names) {
        Open(path);
        EXPECT_TRUE(run.boxes.requests.empty()) << path.toStdString();
        EXPECT_EQ(run.Title(), QFileInfo(path).fileName() + " - Obturon3");
        EXPECT_EQ(CountShown(), "7") << path.toStdString();
    }
    {
        QFile file(longPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(CraftedPhotos::D2(8)));
    }
    Open(longPath);
    EXPECT_TRUE(run.boxes.requests.empty());
    EXPECT_EQ(run.Title(), QFileInfo(longPath).fileName() + " - Obturon3");
    EXPECT_EQ(CountShown(), "8");
    Open(photos.Path("") + longName);
    ExpectBox("%1 contient un chemin non valide.", photos.Path("") + longName);
}

}  // namespace
