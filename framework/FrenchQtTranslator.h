#pragma once

#include <QTranslator>

// French for the texts of Qt's own dialogs (open, print, printer properties)
// that Qt's French translation leaves in English or lacks. Installed after
// Qt's translation, so it is asked first: it answers only for the texts it
// knows and leaves every other text to Qt's translation.
class FrenchQtTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
};
