/*
 * Fills in a request's missing caption and owner, counts the box as open and gets the answer from
 * the installed hook, or from a modal QMessageBox when there is none. Both AfxMessageBox overloads
 * build their request here and end in the same Show call. The hook and the counter are shared by
 * the whole process.
 */
#include "CMessageBox.h"

#include <QGuiApplication>

#include "CFrameWnd.h"
#include "CStringTable.h"
#include "CWinApp.h"

namespace {

CMessageBox::Hook& CurrentHook() {
    static CMessageBox::Hook hook;
    return hook;
}

QString ApplicationName() {
    if (CWinApp* app = AfxGetApp(); app != nullptr && !app->m_strAppName.isEmpty()) {
        return app->m_strAppName;
    }
    return QGuiApplication::applicationDisplayName();
}

}  // namespace

int CMessageBox::s_nOpen = 0;

QMessageBox::StandardButton CMessageBox::Show(CMessageBoxRequest request) {
    if (request.caption.isEmpty()) request.caption = ApplicationName();
    if (request.owner == nullptr) request.owner = AfxGetMainWnd();
    // A modal box runs an event loop, so a second box can open inside the first: the count then
    // goes to 2 and back to 1.
    ++s_nOpen;
    const QMessageBox::StandardButton answer =
        CurrentHook() ? CurrentHook()(request) : RunModal(request);
    --s_nOpen;
    return answer;
}

CMessageBox::Hook CMessageBox::SetHook(Hook hook) {
    // Moving from a std::function leaves it in an unspecified state, so the assignment that
    // follows is needed even for an empty hook.
    Hook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

QMessageBox::StandardButton CMessageBox::RunModal(const CMessageBoxRequest& request) {
    QMessageBox box(request.icon, request.caption, request.text, request.buttons, request.owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton AfxMessageBox(const QString& text, QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons) {
    CMessageBoxRequest request;
    request.icon = icon;
    request.text = text;
    request.buttons = buttons;
    return CMessageBox::Show(request);
}

QMessageBox::StandardButton AfxMessageBox(int stringId, QMessageBox::Icon icon,
                                          QMessageBox::StandardButtons buttons) {
    return AfxMessageBox(AfxLoadString(stringId), icon, buttons);
}
