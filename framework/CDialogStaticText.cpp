/*
 * Paints wrapped plain text itself instead of leaving it to QLabel, which gives control over the
 * line spacing. WrapLines splits the text using only its arguments, and paintEvent repeats that
 * split at the current width on each paint.
 */
#include "CDialogStaticText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

CDialogStaticText::CDialogStaticText(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

QStringList CDialogStaticText::WrapLines(const QString& text, const QFont& font, int width) {
    QTextOption option(Qt::AlignLeft);
    // A word wider than the control is broken inside instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        if (paragraph.isEmpty()) {
            // Keeps blank lines: "a", two line feeds and "b" give three lines, the middle one
            // empty.
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it must be set before the length
            // is read and the next line created.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

void CDialogStaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    int top = 0;
    for (const QString& line : WrapLines(text(), font(), width())) {
        if (top >= height()) break;
        // drawText expects the baseline, not the top: with ascent 12 and height 16, the baselines
        // are at 12 and 28.
        painter.drawText(QPoint(0, top + metrics.ascent()), line);
        top += metrics.height();
    }
}
