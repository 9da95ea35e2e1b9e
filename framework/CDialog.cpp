#include "CDialog.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "CDialogBuilder.h"

namespace {

CDialog::ModalRunner& CurrentRunner() {
    static CDialog::ModalRunner runner;
    return runner;
}

// Window frame size that the owner's window system adds around a client area.
QSize FrameExtra(const QWidget* owner) {
    if (!owner) return {};
    return owner->frameGeometry().size() - owner->geometry().size();
}

}  // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : m_template(dialogTemplate), m_parent(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return kFailed;

    QWidget* owner = Owner();
    std::unique_ptr<QDialog> built = CDialogBuilder(m_template).Build(owner);
    if (!built) return kFailed;

    QPointer<QDialog> box = built.release();
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    CentreOver(*box, owner);

    // However the run ends, the box goes (unless its owner already took it
    // along) and Box() no longer gives it.
    struct BoxEnd {
        CDialog& dialog;
        QPointer<QDialog>& box;
        ~BoxEnd() {
            dialog.m_box = nullptr;
            delete box.data();
        }
    } boxEnd{*this, box};
    m_box = box;
    const ModalRunner runner = CurrentRunner();  // a copy: the runner may replace itself
    return runner ? runner(*this) : RunBox();
}

int CDialog::RunBox() {
    if (!m_box) return kFailed;
    const int result = m_box->exec();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

QWidget* CDialog::Owner() const {
    if (m_parent) return m_parent->window();
    return FindMainWindow();
}

CDialog::ModalRunner CDialog::SetModalRunner(ModalRunner runner) {
    return std::exchange(CurrentRunner(), std::move(runner));
}

QWidget* CDialog::FindMainWindow() {
    auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    if (active && active->isVisible()) return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible()) return window;
    }
    return nullptr;
}

// Places the box's frame centred on the owner's frame (on the screen when
// there is no owner), kept inside the available area of that screen.
void CDialog::CentreOver(QDialog& box, const QWidget* owner) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect target = owner ? owner->frameGeometry() : area;
    if (target.isEmpty()) return;

    const QSize frame = box.size() + FrameExtra(owner);
    QPoint topLeft = target.center() - QPoint(frame.width() / 2, frame.height() / 2);
    if (!area.isEmpty()) {
        topLeft.setX(std::clamp(topLeft.x(), area.left(),
                                std::max(area.left(), area.right() + 1 - frame.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(),
                                std::max(area.top(), area.bottom() + 1 - frame.height())));
    }
    box.move(topLeft);
}
