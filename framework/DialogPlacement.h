#pragma once

#include <QObject>

class QWidget;

// Opens a dialog over its owner window: its top-left corner at the corner of
// the owner's client area (the owner's title bar stays in sight), moved in
// as far as needed to fit on the screen. Qt would centre it on the owner,
// which puts a dialog larger than a main window near the screen's corner at
// that corner. The dialogs the dialog opens in turn (the print dialog's
// printer properties, its file browser) are placed over it the same way;
// message boxes keep Qt's centring.
class DialogPlacement : public QObject {
    Q_OBJECT
public:
    // From now on, each time `dialog` shows. It must have a parent.
    static void OverOwner(QWidget* dialog);

    // Where a window of outer size `outer` goes over `owner`.
    static QPoint PositionOver(const QWidget* owner, QSize outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
