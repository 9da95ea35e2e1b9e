#pragma once

#include <QLabel>
#include <QStringList>

// A static text control of a dialog template: plain text, left-aligned, broken
// at word ends to fit its width and at each line feed, blanks kept as typed.
// Lines follow each other at the font's height, without extra leading, so a
// text fits the rectangle that its template measured for it in dialog units.
class CDialogStaticText : public QLabel {
public:
    CDialogStaticText(const QString& text, QWidget* parent);

    // The lines `text` takes in `width` pixels of `font`.
    static QStringList WrapLines(const QString& text, const QFont& font, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
};
