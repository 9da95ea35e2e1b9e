/*
 * Drives a modal box from a polling timer, which goes on firing inside the box's event loop while
 * the test is blocked in DoModal. Poll has two stages: it first waits for an active modal dialog
 * and runs the action on it once, then it watches that same box in case it stays open. Both stages
 * measure their time with m_since, which is restarted in between.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace {
constexpr int kPollMs = 5;
constexpr int kActivationMs = 2000;
constexpr int kStuckMs = 5000;
}  // namespace

ModalDriver::ModalDriver(Action action) : m_action(std::move(action)) {
    m_since.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(kPollMs);
}

ModalDriver::~ModalDriver() {
    m_timer.stop();
}

void ModalDriver::Poll() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!m_acted) {
        if (!box || !box->isVisible()) {
            // Time without a visible box does not count towards the wait for activation.
            m_since.restart();
            return;
        }
        // Keys go where the focus is, which needs the box active; a platform
        // that never activates it still gets the action after a while.
        if (!box->isActiveWindow() && m_since.elapsed() < kActivationMs) return;
        // Set before the action, which may process events and let Poll in again; the action would
        // otherwise run twice.
        m_acted = true;
        m_box = box;
        m_since.restart();
        m_action(*box);
        return;
    }
    // m_box becomes null once the box is destroyed, so a finished box is left alone.
    if (m_box && m_box->isVisible() && m_since.elapsed() > kStuckMs) m_box->done(kStuckCode);
}

void ModalDriver::PressEnter(QDialog& box) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, Qt::Key_Return);
}

void ModalDriver::PressEscape(QDialog& box) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, Qt::Key_Escape);
}

void ModalDriver::ClickButton(QDialog& box, int controlId) {
    for (auto* button : box.findChildren<QPushButton*>()) {
        if (button->property("controlId").toInt() == controlId) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
}

void ModalDriver::CloseBox(QDialog& box) {
    box.close();
}
