#pragma once

#include <QAccessibleWidget>

class CObturon3View;

// What assistive technology sees of the view: a text whose name is what the
// view shows (the reading, then the verification line), so a screen reader
// reads the count as the eye does.
class ReadingAccessible : public QAccessibleWidget {
public:
    explicit ReadingAccessible(CObturon3View* view);

    QString text(QAccessible::Text kind) const override;

    // Makes Qt build this interface for every view (once per process).
    static void Install();

private:
    const CObturon3View* View() const;
};
