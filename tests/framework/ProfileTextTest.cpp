#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "CProfileText.h"
#include "NativeFileName.h"
#include "QtTempFolder.h"

namespace {

// A settings value: a text, or a file name kept as its bytes.
struct Value {
    const char* name;
    QString text;
    QByteArray bytes;
    bool isBytes = false;
};

QString Expected(const Value& value) {
    return value.isBytes ? NativeFileName::Decode(value.bytes) : value.text;
}

const Value kValues[] = {
    {"plain path", "/photos/DSC_0001.JPG", {}},
    {"accents and a sign beyond 16 bits", QStringLiteral("/été/\U0001F4F7.jpg"), {}},
    {"spaces at both ends", " /a b.jpg ", {}},
    {"separators", "/a;b,c=d.jpg", {}},
    {"quote and backslash", "/a\"b\\c.jpg", {}},
    {"control characters",
     QStringLiteral("/a\tb\nc\rd\x01"
                    "e.jpg"),
     {}},
    {"starts with @", "@Variant(x)", {}},
    {"bytes not UTF-8, a hex digit after one",
     {},
     "/\xe9"
     "a\xff.jpg",
     true},
    {"bytes with a quote, a separator and a backslash", {}, "/\xe9\";\\.jpg", true},
};

// What the program writes is what the settings files of its earlier versions
// hold (QSettings's form), and reads back as written: a second write is the
// same bytes.
TEST(ProfileTextTest, ValuesGoThroughTheTextUnchangedInTheFormOfEarlierVersions) {
    QtTempFolder folder;
    for (const Value& value : kValues) {
        SCOPED_TRACE(value.name);
        CProfileText profile;
        if (value.isBytes) {
            profile.SetBytes(CProfileText::kRecentFileSection, "File1", value.bytes);
        } else {
            profile.SetValue(CProfileText::kRecentFileSection, "File1", value.text);
        }
        const QByteArray text = profile.Text();

        const QString earlier = folder.path() + "/earlier.conf";
        QFile::remove(earlier);
        {
            QSettings settings(earlier, QSettings::IniFormat);
            settings.setValue("Recent File List/File1",
                              value.isBytes ? QVariant(value.bytes) : QVariant(value.text));
        }
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(text, file.readAll());

        CProfileText read;
        ASSERT_TRUE(read.Parse(text)) << text.constData();
        EXPECT_EQ(read.Value(CProfileText::kRecentFileSection, "File1"), Expected(value));
        EXPECT_EQ(read.Text(), text);
    }
}

// A name that begins or ends with white space beyond the ASCII space (which
// a line's reading trims) keeps it across a save and a read: otherwise the
// list would name another file after a restart.
TEST(ProfileTextTest, UnicodeWhiteSpaceAtEitherEndSurvives) {
    for (const QString& name :
         {QStringLiteral("/a.jpg\u00A0"), QStringLiteral("\u2028/a.jpg"),
          QStringLiteral("\u3000/a.jpg\u3000"), QStringLiteral("/a.jpg\u0085"),
          QStringLiteral("\u2009/a b.jpg\u200A")}) {
        SCOPED_TRACE(name.toStdString());
        CProfileText profile;
        profile.SetValue(CProfileText::kRecentFileSection, "File1", name);
        CProfileText read;
        ASSERT_TRUE(read.Parse(profile.Text())) << profile.Text().constData();
        EXPECT_EQ(read.Value(CProfileText::kRecentFileSection, "File1"), name);
        EXPECT_EQ(read.Text(), profile.Text());
    }
}

// A file the program would not write is normalised by the first save and
// then left as it is; the sections always come in the same order, and a key
// stays in its section.
TEST(ProfileTextTest, TextIsNormalisedOnceThenStable) {
    struct Case {
        const char* name;
        QByteArray read;
        QByteArray written;
    };
    const Case cases[] = {
        {"nothing", "", "[Recent%20File%20List]\n"},
        {"sections in the other order, by hand",
         "; mine\r\n[Settings]\r\nPreviewPages = 2\r\n\r\n[Recent File List]\r\nFile1 = /a.jpg\r\n",
         "[Recent%20File%20List]\nFile1=/a.jpg\n\n[Settings]\nPreviewPages=2\n"},
        {"a section given twice",
         "[Recent%20File%20List]\nFile2=/b.jpg\n[Settings]\n[Recent%20File%20List]\nFile1=/a.jpg\n",
         "[Recent%20File%20List]\nFile2=/b.jpg\nFile1=/a.jpg\n"},
        {"escapes the program writes otherwise",
         "[Recent%20File%20List]\nFile1=/\\x00e9\\x41.jpg\n",
         "[Recent%20File%20List]\nFile1=/\xc3\xa9"
         "A.jpg\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProfileText profile;
        ASSERT_TRUE(profile.Parse(c.read));
        EXPECT_EQ(profile.Text(), c.written);
        CProfileText again;
        ASSERT_TRUE(again.Parse(profile.Text()));
        EXPECT_EQ(again.Text(), c.written);
    }
}

}  // namespace
