// Writes a document from its template, every {{line:KEY:FORMAT}} replaced by
// the verification line's example KEY as the program writes it (LineTexts.h):
//   obturon3-line-texts <template> <output>
#include <QFile>
#include <cstdio>

#include "LineTexts.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: obturon3-line-texts <template> <output>\n", stderr);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString unknown;
    const std::optional<QString> filled =
        LineTexts::Filled(QString::fromUtf8(in.readAll()), unknown);
    if (!filled) {
        std::fprintf(stderr, "%s: no line example %s\n", argv[1], unknown.toUtf8().constData());
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = filled->toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
