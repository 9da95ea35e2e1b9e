// The chart of the bodies' counts, as the history window and obturon3-chart
// draw it: names drawn as written, dates each told apart, thousands
// separated, a misread that does not flatten the other lines, a colour and
// dash that stay with their body, and a plain message when there is nothing
// to draw.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QValueAxis>

#include <cmath>
#include <memory>

#include "BodyCountChart.h"
#include "QtTempFolder.h"

namespace {

// The chart's geometry, the scene's rectangle and the picture in LaidOutChart share this size, so
// a scene unit is drawn as one pixel.
constexpr QSize kSize{1200, 720};

// A text without a zone is read as local time, so the value depends on the machine. The tests only
// compare times made here with each other or with fixed steps added to them.
double Ms(const char* iso) {
    return double(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch());
}

// The braces fill ChartBody by position, so a change in the order of its fields changes what each
// value means here. The photo count is the number of points, and a cycle count of 0 leaves the
// body without a rating.
ChartBody Body(const QString& name, const QList<QPointF>& points, int style = -1) {
    return ChartBody{name, points, std::uint64_t(points.size()), style, 0, {}};
}

// A chart laid out at the pictures' size in a scene of its own.
class LaidOutChart {
public:
    explicit LaidOutChart(const QList<ChartBody>& bodies, const QString& title = "Titre") {
        // The pointer is released because addItem takes the chart over: the scene deletes it, and
        // a unique_ptr kept here would delete it a second time.
        m_chart = BodyCountChart(bodies, title).release();
        m_scene.addItem(m_chart);
        m_chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(kSize)));
        m_scene.setSceneRect(m_chart->geometry());
        // Qt posts layout work as events. They are run here so that labels, legend markers and the
        // picture are read once they are in place.
        QCoreApplication::processEvents();
    }

    QChart& Chart() { return *m_chart; }

    // Every text drawn: titles, axis labels, the legend.
    QStringList Texts() const {
        QStringList texts;
        for (const QGraphicsItem* item : m_scene.items()) {
            // The scene mixes lines, shapes and texts, so the cast picks the texts out.
            // toPlainText drops markup: a name taken as HTML, such as <h1>Grand</h1>, would come
            // back as "Grand" and no longer match what was given.
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            if (text && text->isVisible()) texts << text->toPlainText();
        }
        return texts;
    }

    QImage Picture() {
        QImage image(kSize, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled before anything is drawn or
        // counted.
        image.fill(Qt::white);
        QPainter painter(&image);
        m_scene.render(&painter);
        return image;
    }

private:
    QGraphicsScene m_scene;
    QChart* m_chart;  // the scene's
};

// Two checks work together: the texts must equal the names character for character, and the red
// picture named in one of them must leave no red pixel in the rendered chart.
TEST(BodyCountChartTest, NamesAreDrawnInFullAndAsWritten) {
    QtTempFolder folder;
    const QString red = folder.filePath("red.png");
    QImage square(200, 200, QImage::Format_RGB32);
    square.fill(Qt::red);
    // Without the file on disk the image tag could never show red, and the pixel count below would
    // pass while proving nothing.
    ASSERT_TRUE(square.save(red));

    const QStringList names = {
        QStringLiteral("<h1>Grand</h1>"),
        QStringLiteral("<img src=\"%1\">").arg(red),
        QStringLiteral("A &amp; B <i>"),
    };
    QList<ChartBody> bodies;
    for (const QString& name : names) {
        bodies << Body(name, {{Ms("2020-01-01T10:00:00"), 100}, {Ms("2020-02-01T10:00:00"), 900}});
    }
    // As many bodies as a chart shows, with a camera's longest kind of name.
    for (int i = bodies.size(); i < kMostChartedBodies; ++i) {
        bodies << Body(QStringLiteral("NIKON CORPORATION NIKON D2Hs n° %1").arg(3000000 + i),
                       {{Ms("2020-01-01T10:00:00"), 100.0 * i}});
    }
    LaidOutChart chart(bodies);
    const QStringList texts = chart.Texts();
    for (const ChartBody& body : bodies) {
        // The list is searched for a whole equal text, so a name cut short with an ellipsis fails.
        EXPECT_TRUE(texts.contains(body.name)) << body.name.toStdString();
    }
    const QImage picture = chart.Picture();
    int redPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // Only exact pure red counts. A chart colour of exactly 255, 0, 0 would break this test
        // too.
        for (int x = 0; x < picture.width(); ++x)
            redPixels += picture.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_EQ(redPixels, 0) << "a picture named by a photo was drawn";
}

// Whatever the span of the dates, no two ticks of the date axis read alike.
TEST(BodyCountChartTest, EachDateTickReadsDifferently) {
    const struct {
        const char* what;
        QList<const char*> times;
    } cases[] = {
        {"one photo", {"2021-06-01T12:00:00"}},
        {"one day", {"2021-06-01T08:00:00", "2021-06-01T09:30:00", "2021-06-01T18:00:00"}},
        {"two days", {"2021-06-01T08:00:00", "2021-06-02T20:00:00"}},
        {"a week", {"2021-06-01T08:00:00", "2021-06-08T20:00:00"}},
        {"five years", {"2016-06-01T08:00:00", "2021-06-08T20:00:00"}},
    };
    // Only the start is fixed, so a tick may go on with a year or an hour: "01/06/2021" and "01/06
    // 12:00" both match, while a count such as "1000" does not.
    const QRegularExpression dateLike(QStringLiteral("^\\d\\d/\\d\\d"));
    for (const auto& one : cases) {
        QList<QPointF> points;
        // The size is read before the point is added, so the counts run 1000, 1001, 1002.
        for (const char* time : one.times) points << QPointF(Ms(time), 1000 + points.size());
        LaidOutChart chart({Body(QStringLiteral("NIKON D90"), points)});
        QStringList dates;
        for (const QString& text : chart.Texts()) {
            if (dateLike.match(text).hasMatch()) dates << text;
        }
        // With no label found, or just one, the comparison below would hold trivially.
        EXPECT_GE(dates.size(), 2) << one.what;
        // The set drops repeats: three labels of which two are alike give 2 against 3.
        EXPECT_EQ(QSet<QString>(dates.begin(), dates.end()).size(), dates.size())
            << one.what << ": " << dates.join(" | ").toStdString();
    }
}

TEST(BodyCountChartTest, AMisreadCountDoesNotFlattenTheOtherLines) {
    QList<QPointF> wearing;
    // Counts climb by 300 a day from 10000 to 18700, the highest true count that the axis must
    // still reach.
    for (int day = 0; day < 30; ++day) {
        wearing << QPointF(Ms("2020-01-01T10:00:00") + day * 86400000.0, 10000 + day * 300);
    }
    QList<QPointF> misread = wearing;
    // Day 12 would read 13600. An axis stretched to this value would press both bodies' lines flat
    // against the bottom.
    misread[12].setY(4294967295.0);
    LaidOutChart chart(
        {Body(QStringLiteral("NIKON D200"), misread), Body(QStringLiteral("NIKON D300"), wearing)});
    const auto* counts = qobject_cast<QValueAxis*>(chart.Chart().axes(Qt::Vertical).front());
    ASSERT_NE(counts, nullptr);
    EXPECT_LT(counts->max(), 100000);
    EXPECT_GE(counts->max(), 10000 + 29 * 300);
    EXPECT_TRUE(chart.Chart().title().contains(QStringLiteral("1 nombre improbable")));
    // One to three digits, one separator, then three digits: "10 000" matches and "10000" does
    // not. The separator may be a narrow no-break, a no-break or a plain space.
    const QRegularExpression grouped(QStringLiteral("^\\d{1,3}[\\x{202F}\\x{A0} ]\\d{3}$"));
    int groupedLabels = 0;
    for (const QString& text : chart.Texts()) groupedLabels += grouped.match(text).hasMatch();
    EXPECT_GE(groupedLabels, 2) << chart.Texts().join(" | ").toStdString();
}

TEST(BodyCountChartTest, EachBodyKeepsItsStyleAndFortyLookApart) {
    const QList<QPointF> points = {{Ms("2020-01-01T10:00:00"), 10},
                                   {Ms("2020-03-01T10:00:00"), 90}};
    QList<ChartBody> bodies;
    for (int style = 0; style < 40; ++style) {
        bodies << Body(QStringLiteral("Boîtier %1").arg(style), points, style);
    }
    LaidOutChart all(bodies);
    QSet<QString> looks;
    QList<QColor> colours;
    for (QAbstractSeries* series : all.Chart().series()) {
        // The chart may hold series that are not bodies, so the name's start picks out the bodies'
        // lines.
        if (!series->name().startsWith(QStringLiteral("Boîtier"))) continue;
        const QPen pen = static_cast<QLineSeries*>(series)->pen();
        // A look is the colour with the dash, so two bodies may share one of them but not both.
        looks.insert(pen.color().name() + QString::number(int(pen.style())));
        // Only the first pens are kept, those of styles 0 to 29, because later ones repeat colours
        // and would fail the distance check.
        if (colours.size() < kChartColours) colours << pen.color();
    }
    EXPECT_EQ(looks.size(), 40);
    // Thirty colours before one comes back, each apart from every other, and
    // seen on white and on a dark grey alike (WCAG's contrast ratio).
    ASSERT_EQ(colours.size(), 30);
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    // The lighter luminance goes on top, so the order of the arguments does not matter. The ratio
    // runs from 1 for equal colours to 21 for black on white.
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (qsizetype a = 0; a < colours.size(); ++a) {
        // Together the two bounds keep the luminance between about 0.08 and 0.47: a paler colour
        // fades on white, a deeper one on the dark grey.
        EXPECT_GE(contrast(colours[a], Qt::white), 2.0) << a;
        EXPECT_GE(contrast(colours[a], QColor(0x1E, 0x1E, 0x1E)), 2.0) << a;
        // Starting after a compares each pair once and never a colour with itself, whose distance
        // is 0.
        for (qsizetype b = a + 1; b < colours.size(); ++b) {
            // This is the straight distance in RGB. Channels that each differ by 18 give about 31
            // and pass; by 17, about 29 and fail.
            const double distance = std::hypot(colours[a].red() - colours[b].red(),
                                               colours[a].green() - colours[b].green(),
                                               colours[a].blue() - colours[b].blue());
            EXPECT_GT(distance, 30) << a << " and " << b;
        }
    }
    EXPECT_NE(ChartPen(10).color(), ChartPen(0).color()) << "body 11 has a colour of its own";
    // Style 30 comes back to the colour of style 0, and only the dash then tells the two apart.
    EXPECT_EQ(ChartPen(30).color(), ChartPen(0).color());
    EXPECT_NE(ChartPen(30).style(), ChartPen(0).style());

    // Body 17 is drawn alone, so it is now the first series instead of the eighteenth. Its pen
    // must come from its style and not from its place in the list.
    LaidOutChart alone({bodies[17]});
    const QPen kept = static_cast<QLineSeries*>(alone.Chart().series().front())->pen();
    const QPen before = static_cast<QLineSeries*>(all.Chart().series()[17])->pen();
    EXPECT_EQ(kept.color(), before.color());
    EXPECT_EQ(kept.style(), before.style());
}

// A body its maker rates: the rating is a level dashed line across the dates,
// named in the legend, once the body's counts reach half of it, the count
// axis reaching it; never for a body far from its rating, whatever the other
// bodies' counts; bodies sharing a rating share its line.
TEST(BodyCountChartTest, ARatedShutterLifeIsALevelLineOnceTheCountsReachHalfOfIt) {
    const QString rated = QStringLiteral("150\u00a0000 cycles testés par Nikon");
    const auto body = [&](const char* name, double first, double last) {
        ChartBody one = Body(QString::fromUtf8(name), {{Ms("2020-01-01T10:00:00"), first},
                                                       {Ms("2021-01-01T10:00:00"), last}});
        one.ratedCycles = 150000;
        one.ratedText = rated;
        return one;
    };
    // Only the cycle count is cleared and the text stays, so a line drawn on the strength of the
    // text alone would be counted below.
    const auto unratedBody = [&](const char* name, double first, double last) {
        ChartBody one = body(name, first, last);
        one.ratedCycles = 0;
        return one;
    };
    // Half of 150000 is 75000: a last count of 76000 brings the line, 65189 and 24715 do not. In
    // the fourth case the other body's 400000 would make room for the line on the axis, yet none
    // is expected.
    const struct {
        const char* name;
        QList<ChartBody> bodies;
        int ratedLines;
    } cases[] = {
        {"counts past the rating", {body("NIKON D300S", 100000, 160000)}, 1},
        {"counts past half of it", {body("NIKON D300S", 1000, 76000)}, 1},
        {"counts far below it", {body("NIKON D300S", 1000, 24715)}, 0},
        {"far below it, an unrated body stretching the axis",
         {body("NIKON D300S", 1000, 65189), unratedBody("NIKON D1", 1000, 400000)},
         0},
        {"two bodies, one rating",
         {body("NIKON D300S n° 1", 120000, 149000), body("NIKON D300 n° 2", 90000, 155000)},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutChart chart(c.bodies);
        const auto* counts = qobject_cast<QValueAxis*>(chart.Chart().axes(Qt::Vertical).front());
        ASSERT_NE(counts, nullptr);
        int lines = 0;
        for (QAbstractSeries* series : chart.Chart().series()) {
            // The rating's line carries the rating's text as its series name, which is how it is
            // told from the bodies' lines.
            if (series->name() != rated) continue;
            ++lines;
            const auto* level = static_cast<QLineSeries*>(series);
            ASSERT_EQ(level->count(), 2);
            EXPECT_EQ(level->at(0).y(), 150000.0);
            EXPECT_EQ(level->at(1).y(), 150000.0);
            EXPECT_LT(level->at(0).x(), Ms("2020-01-01T10:00:00"));  // across every date
            EXPECT_GT(level->at(1).x(), Ms("2021-01-01T10:00:00"));
            EXPECT_EQ(level->pen().style(), Qt::DashLine);
        }
        EXPECT_EQ(lines, c.ratedLines);
        // The legend's plain text turns its no-break spaces into spaces.
        EXPECT_EQ(chart.Texts().contains(QString(rated).replace(QChar(0xA0), QChar(' '))),
                  c.ratedLines > 0)
            << chart.Texts().join(" | ").toStdString();

        // The count axis reaches a rating drawn; else it is the one the same
        // counts get without a rating.
        if (c.ratedLines > 0) {
            EXPECT_GE(counts->max(), 150000.0);
            continue;
        }
        // The case's bodies are copied with their rating cleared and charted again. The same
        // counts go through the same computation, so the axis bounds can be compared exactly.
        QList<ChartBody> unrated = c.bodies;
        for (ChartBody& one : unrated) one.ratedCycles = 0;
        LaidOutChart plain(unrated);
        const auto* plainCounts =
            qobject_cast<QValueAxis*>(plain.Chart().axes(Qt::Vertical).front());
        EXPECT_EQ(counts->max(), plainCounts->max());
        EXPECT_EQ(counts->min(), plainCounts->min());
    }
}

// Thirty bodies do not fit the legend: it lists those it has room for and
// says how many more there are; ten fit whole. Lines of a few points show
// them as dots, longer ones only their line, so that dashes show.
TEST(BodyCountChartTest, ALegendTooShortSaysHowManyBodiesItLeavesOut) {
    QList<ChartBody> bodies;
    for (int style = 0; style < 30; ++style) {
        QList<QPointF> points;
        for (int day = 0; day < 40; ++day) {
            // Each body has its own band of counts: style 2 runs from 2000 to 2039.
            points << QPointF(Ms("2020-01-01T10:00:00") + day * 86400000.0, 1000 * style + day);
        }
        bodies << Body(QStringLiteral("Boîtier %1").arg(style), points, style);
    }
    const QString few = QStringLiteral("… et ");
    for (const qsizetype shown : {qsizetype(10), qsizetype(30)}) {
        SCOPED_TRACE(shown);
        LaidOutChart chart(bodies.mid(0, shown));
        qsizetype listed = 0;
        QString more;
        for (QLegendMarker* marker : chart.Chart().legend()->markers()) {
            // markers() also returns the hidden ones, so visibility decides which bodies count as
            // listed.
            if (!marker->isVisible()) continue;
            if (marker->label().startsWith(few)) {
                more = marker->label();
            } else {
                ++listed;
            }
        }
        if (shown == 10) {
            EXPECT_EQ(listed, 10);
            EXPECT_TRUE(more.isEmpty());
        } else {
            EXPECT_LT(listed, 30);
            EXPECT_GT(listed, 10);
            // The number announced must make up the total: with 18 bodies listed, the entry must
            // read 12.
            EXPECT_EQ(more, QStringLiteral("… et %1 autres appareils").arg(30 - listed));
            EXPECT_TRUE(chart.Texts().contains(more)) << chart.Texts().join(" | ").toStdString();
        }
        for (QAbstractSeries* series : chart.Chart().series()) {
            if (series->name().startsWith(QStringLiteral("Boîtier"))) {
                EXPECT_FALSE(static_cast<QLineSeries*>(series)->pointsVisible());
            }
        }
    }
    // Two points are few enough for dots, unlike the forty points of each line above.
    LaidOutChart two({Body(QStringLiteral("Deux"),
                           {{Ms("2020-01-01T10:00:00"), 1}, {Ms("2020-02-01T10:00:00"), 9}})});
    EXPECT_TRUE(static_cast<QLineSeries*>(two.Chart().series().front())->pointsVisible());
}

// Under a dark theme the chart is dark: its background, texts and grid take
// the palette's colours; without a palette it stays as obturon3-chart draws it.
TEST(BodyCountChartTest, FollowsThePaletteItIsGiven) {
    QPalette dark;
    // Base and Window get different greys, so the check below shows that the background follows
    // Base.
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    const QList<ChartBody> bodies = {
        Body(QStringLiteral("NIKON D3"),
             {{Ms("2020-01-01T10:00:00"), 1}, {Ms("2020-02-01T10:00:00"), 9}})};
    // No scene takes this chart, so the unique_ptr keeps it. Colours can be read without any
    // layout.
    const std::unique_ptr<QChart> chart = BodyCountChart(bodies, QStringLiteral("Titre"), &dark);
    EXPECT_EQ(chart->backgroundBrush().color(), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(chart->titleBrush().color(), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(chart->legend()->labelColor(), QColor(0xEE, 0xEE, 0xEE));
    for (QAbstractAxis* axis : chart->axes())
        EXPECT_EQ(axis->labelsColor(), QColor(0xEE, 0xEE, 0xEE));
    const std::unique_ptr<QChart> light = BodyCountChart(bodies, QStringLiteral("Titre"));
    EXPECT_NE(light->backgroundBrush().color(), QColor(0x20, 0x20, 0x20));
    // With no bodies, the text given as the last argument opens the title, and the dark background
    // still applies.
    const std::unique_ptr<QChart> waiting =
        BodyCountChart({}, QStringLiteral("Titre"), &dark, QStringLiteral("Lecture des photos…"));
    EXPECT_TRUE(waiting->title().startsWith(QStringLiteral("Lecture des photos")));
    EXPECT_EQ(waiting->backgroundBrush().color(), QColor(0x20, 0x20, 0x20));
}

TEST(BodyCountChartTest, NothingToDrawIsSaidPlainly) {
    // A list without bodies and a body without points must end alike: no axes, no series, and the
    // same opening words in the title and the summary.
    for (const QList<ChartBody>& bodies :
         {QList<ChartBody>{}, QList<ChartBody>{Body(QStringLiteral("NIKON D1"), {})}}) {
        LaidOutChart chart(bodies);
        EXPECT_TRUE(chart.Chart().axes().isEmpty());
        EXPECT_TRUE(chart.Chart().series().isEmpty());
        EXPECT_TRUE(chart.Chart().title().startsWith(QStringLiteral("Rien à tracer")));
        EXPECT_TRUE(ChartSummary(bodies).startsWith(QStringLiteral("Rien à tracer")));
    }
}

// MostUsed returns zero-based places in the order of the list, not by rank: from 1, 9, 3, 9, 2 it
// picks the counts 9, 3 and 9, at places 1, 2 and 3. Asking for more than there are gives them
// all.
TEST(BodyCountChartTest, TheMostUsedBodiesAreChosenInTheirOrder) {
    const struct {
        QList<std::uint64_t> photos;
        qsizetype most;
        QList<qsizetype> chosen;
    } cases[] = {
        {{}, 3, {}},
        {{5, 1}, 3, {0, 1}},
        {{1, 9, 3, 9, 2}, 3, {1, 2, 3}},
        {{4, 4, 4}, 2, {0, 1}},  // ties go to the first
    };
    for (const auto& one : cases) EXPECT_EQ(MostUsed(one.photos, one.most), one.chosen);
    // When every body is shown the title says nothing of a choice; with 10 out of 300 it gives
    // both numbers.
    EXPECT_EQ(ChartTitle(3, 3, ChartChoice::MostUsed),
              QStringLiteral("Déclenchements au fil des prises de vue"));
    EXPECT_EQ(ChartTitle(10, 300, ChartChoice::MostUsed),
              QStringLiteral("Déclenchements au fil des prises de vue : les 10 appareils les plus "
                             "utilisés sur 300"));
}

}  // namespace
