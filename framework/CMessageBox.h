#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// One message box to show.
struct CMessageBoxRequest {
    QWidget* owner = nullptr;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Every message box of the framework and of the program goes through Show(),
// which hands it to a replaceable hook: by default a modal QMessageBox, in
// tests a function that records the request and answers at once.
class CMessageBox {
public:
    using Hook = std::function<QMessageBox::StandardButton(const CMessageBoxRequest&)>;

    // Shows the box; an empty caption becomes the application's name, a null
    // owner the main window. Returns the button that ended it.
    static QMessageBox::StandardButton Show(CMessageBoxRequest request);

    // Replaces the hook; returns the previous one. An empty hook restores the
    // default.
    static Hook SetHook(Hook hook);

    // The default: a modal QMessageBox.
    static QMessageBox::StandardButton RunModal(const CMessageBoxRequest& request);

    // Number of boxes currently being shown (modal loops running).
    static int OpenCount() { return s_nOpen; }

private:
    static int s_nOpen;
};

// A framework box captioned with the application's name, owned by the main
// window: an exclamation by default.
QMessageBox::StandardButton AfxMessageBox(const QString& text,
                                          QMessageBox::Icon icon = QMessageBox::Warning,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton AfxMessageBox(int stringId,
                                          QMessageBox::Icon icon = QMessageBox::Warning,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok);
