// The verification line's examples in the documents: written by the line's own
// code at build time, so that the help page and the manual pages quote what the
// program writes; README, written by hand, quotes the same texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "LineTexts.h"

namespace {

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A manual page as its reader sees it, through gzip.
QString ManualPage(const QString& path) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    if (!gzip.waitForFinished(10000)) return {};
    return QString::fromUtf8(gzip.readAllStandardOutput());
}

TEST(LineTexts, PlaceholdersAreFilledInEachFormatAndUnknownOnesRefused) {
    QString unknown;
    const std::optional<QString> filled = LineTexts::Filled(
        QStringLiteral("a {{line:rated:html}} b {{line:rated:man-ascii}} c {{line:rated:text}}"),
        unknown);
    ASSERT_TRUE(filled);
    EXPECT_EQ(*filled,
              QStringLiteral("a L'appareil a compté 24&nbsp;715&nbsp;déclenchements (16,5&nbsp;% "
                             "des 150&nbsp;000 cycles testés par Nikon). b L'appareil a compt\\('e "
                             "24\\ 715\\ d\\('eclenchements (16,5\\ % des 150\\ 000 cycles "
                             "test\\('es par Nikon). c L'appareil a compté 24 715 déclenchements "
                             "(16,5 % des 150 000 cycles testés par Nikon)."));
    for (const char* wrong : {"{{line:nothing:html}}", "{{line:rated:pdf}}"}) {
        EXPECT_FALSE(LineTexts::Filled(QString::fromLatin1(wrong), unknown)) << wrong;
        EXPECT_EQ(unknown, QString::fromLatin1(wrong));
    }
    EXPECT_EQ(
        LineTexts::Example(QStringLiteral("no-exif")),
        QStringLiteral("Aucune métadonnée d'appareil dans cette photo : ignorez la lecture."));
}

// What the line wrote once and writes no more is quoted nowhere; every
// placeholder was filled in.
TEST(LineTexts, TheBuiltDocumentsQuoteOnlyWhatTheLineWrites) {
    const struct {
        const char* name;
        QString text;
    } documents[] = {
        {"help page", Read(QStringLiteral(OBTURON3_HELP_BUILT))},
        {"obturon3(1)", ManualPage(QStringLiteral(OBTURON3_MAN_BUILT "/obturon3.1.gz"))},
        {"obturon3(1), French", ManualPage(QStringLiteral(OBTURON3_MAN_BUILT "/fr/obturon3.1.gz"))},
        {"README", Read(QStringLiteral(OBTURON3_README))},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.name);
        ASSERT_FALSE(document.text.isEmpty());
        EXPECT_FALSE(document.text.contains(QStringLiteral("{{line:")));
        for (const char* gone : {"Compteur enregistr", "(concorde)", "(métadonnées",
                                 "(m\\('etadonn", "enregistré par l'appareil",
                                 "enregistr\\('e par l'appareil", "diffère de la lecture"}) {
            EXPECT_FALSE(document.text.contains(QString::fromUtf8(gone))) << gone;
        }
    }
    // The help page quotes the line as the line writes it.
    const QString help = documents[0].text;
    QString unknown;
    for (const char* key : {"differs", "agrees", "no-count", "no-exif", "rated", "serial",
                            "mechanical", "internal-serial"}) {
        const std::optional<QString> html =
            LineTexts::Filled(QStringLiteral("{{line:%1:html}}").arg(QLatin1String(key)), unknown);
        ASSERT_TRUE(html) << key;
        EXPECT_TRUE(help.contains(*html)) << key;
    }
    // README quotes the rated body's line, its no-break spaces as spaces.
    const std::optional<QString> rated =
        LineTexts::Filled(QStringLiteral("{{line:rated:text}}"), unknown);
    ASSERT_TRUE(rated);
    EXPECT_TRUE(documents[3].text.simplified().contains(*rated));
}

}  // namespace
