// Pictures read at start-up without probing every image plugin, and icons
// made only when first drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <memory>

#include "DeferredIconEngine.h"
#include "DeferredIconStyle.h"
#include "PictureFile.h"

namespace {

QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIcon, MadeOnceWhenFirstDrawnAndSharedByItsCopies) {
    int made = 0;
    QIcon icon(new DeferredIconEngine([&made] {
        ++made;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        return QIcon(red);
    }));
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0) << "not before it is drawn";

    const QPixmap pixmap = icon.pixmap(16, 16);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Pixels(pixmap).pixel(8, 8), qRgb(255, 0, 0));
    // A copy, and a copy made apart (Qt clones the engine), use the same.
    EXPECT_EQ(copy.availableSizes(), (QList<QSize>{{16, 16}}));
    QIcon apart = icon;
    apart.addPixmap(QPixmap(8, 8), QIcon::Disabled);
    EXPECT_EQ(apart.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(made, 1);
}

// The bars' overflow arrows look as the style underneath draws them, in each
// direction, at each size and pixel ratio.
TEST(DeferredIcon, OverflowArrowsAreTheUnderlyingStylesOwn) {
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    DeferredIconStyle deferred(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon expected = plain->standardIcon(arrow, &option);
            const QIcon icon = deferred.standardIcon(arrow, &option);
            for (const int size : {8, 16, 32}) {
                for (const qreal ratio : {1.0, 2.0}) {
                    EXPECT_EQ(Pixels(icon.pixmap(QSize(size, size), ratio)),
                              Pixels(expected.pixmap(QSize(size, size), ratio)))
                        << arrow << " " << direction << " " << size << " x" << ratio;
                }
            }
        }
    }
    // Every other picture is the style's own, made at once.
    EXPECT_EQ(Pixels(deferred.standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16)),
              Pixels(plain->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16)));
}

// The format is the one the suffix names: a PNG file reads, the same bytes
// under another picture suffix do not.
TEST(PictureFile, ReadsTheFormatItsSuffixNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(12, 7, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    picture.setPixel(3, 4, qRgba(250, 0, 0, 128));
    const QString png = dir.filePath(QStringLiteral("strip.png"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    const QString misnamed = dir.filePath(QStringLiteral("strip.bmp"));
    ASSERT_TRUE(QFile::copy(png, misnamed));

    EXPECT_EQ(PictureFile::Read(png).convertToFormat(QImage::Format_ARGB32), picture);
    EXPECT_TRUE(PictureFile::Read(misnamed).isNull());
    EXPECT_TRUE(PictureFile::Read(dir.filePath(QStringLiteral("absent.png"))).isNull());
}

}  // namespace
