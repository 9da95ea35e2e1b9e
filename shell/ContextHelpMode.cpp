#include "ContextHelpMode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "CFrameWnd.h"
#include "CStringTable.h"
#include "HelpTopics.h"
#include "ResourceIds.h"

ContextHelpMode::ContextHelpMode(CFrameWnd* frame, ShowTopic showTopic)
    : m_pFrame(frame), m_showTopic(std::move(showTopic)) {}

ContextHelpMode::~ContextHelpMode() {
    Leave();
}

void ContextHelpMode::Enter() {
    if (m_bActive) return;
    m_bActive = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    if (m_pFrame != nullptr) m_pFrame->SetMessageText(AfxLoadString(AFX_IDS_HELPMODEMESSAGE));
}

void ContextHelpMode::Leave() {
    if (!m_bActive) return;
    m_bActive = false;
    QApplication::restoreOverrideCursor();
    if (m_pFrame != nullptr) m_pFrame->SetMessageText(QString());
    // The release of the click that ended the mode must still be swallowed.
    if (!m_bSwallowRelease) qApp->removeEventFilter(this);
}

bool ContextHelpMode::OnMousePress(QWidget* widget, const QMouseEvent& event) {
    if (!HelpTopics::BelongsTo(widget, m_pFrame)) {
        Leave();
        return false;
    }
    if (qobject_cast<QMenuBar*>(widget) != nullptr) return false;  // opens a menu to pick from
    const QString topic = HelpTopics::ForWidgetAt(widget, event.globalPosition().toPoint());
    if (topic.isEmpty()) return true;  // a separator or a menu's frame: pick again
    m_bSwallowRelease = true;
    Leave();
    HelpTopics::CloseMenus();
    // Shown once this click is over, outside the mouse event.
    QTimer::singleShot(0, this, [this, topic] {
        if (m_showTopic) m_showTopic(topic);
    });
    return true;
}

bool ContextHelpMode::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!m_bActive) {
                // A release that never came: stop waiting for it.
                m_bSwallowRelease = false;
                qApp->removeEventFilter(this);
                return false;
            }
            if (widget == nullptr) return false;
            return OnMousePress(widget, static_cast<QMouseEvent&>(*event));
        case QEvent::MouseButtonRelease:
            if (widget == nullptr || !m_bSwallowRelease) return false;
            m_bSwallowRelease = false;
            if (!m_bActive) qApp->removeEventFilter(this);
            return true;
        case QEvent::KeyPress:
            if (m_bActive && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                Leave();
                HelpTopics::CloseMenus();
                return true;
            }
            return false;
        case QEvent::StatusTip:
            return m_bActive;  // the mode's message stays in the status bar
        default:
            return false;
    }
}
