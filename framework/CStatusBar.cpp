/*
 * Fills a Qt status bar from a list of ids: the separator becomes a stretching idle text, every
 * other id a sunken pane on the right. Create attaches the bar to its frame, and SetIndicators
 * then makes the panes. Whether an indicator is on is held nowhere but in its label's text.
 */
#include "CStatusBar.h"

#include <QLabel>

#include "AfxIds.h"
#include "CFrameWnd.h"
#include "CStringTable.h"

CStatusBar::CStatusBar() {
    setSizeGripEnabled(true);
}

bool CStatusBar::Create(CFrameWnd* frame, int id) {
    if (frame == nullptr) return false;
    m_nID = id;
    setObjectName(QStringLiteral("statusbar%1").arg(id));
    frame->setStatusBar(this);
    frame->RegisterControlBar(id, this);
    show();  // a visible bar, also when the frame is already on screen
    return true;
}

bool CStatusBar::SetIndicators(const int* ids, int count) {
    for (int i = 0; i < count; ++i) {
        const int id = ids[i];
        // One message pane is enough, so a repeated separator adds nothing.
        if (id == ID_SEPARATOR) {
            if (m_pIdleLabel == nullptr) {
                // Temporary messages (prompts) cover this label while shown.
                m_pIdleLabel = new QLabel(AfxLoadString(AFX_IDS_IDLEMESSAGE), this);
                addWidget(m_pIdleLabel, 1);
            }
            continue;
        }
        const QString text = AfxLoadString(id);
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // The label starts blank, so its width is reserved from the full text now: a text 30
        // pixels wide gives a minimum of 38, and the panes do not shift when it is switched.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
        addPermanentWidget(label);
        m_indicators.append(Indicator{id, label, text});
    }
    return true;
}

const CStatusBar::Indicator* CStatusBar::FindIndicator(int id) const {
    for (const Indicator& indicator : m_indicators) {
        // The pointer leads into the list and must not be kept across SetIndicators. With
        // duplicate ids the first pane is found.
        if (indicator.id == id) return &indicator;
    }
    return nullptr;
}

void CStatusBar::SetIndicatorShown(int id, bool shown) {
    if (const Indicator* indicator = FindIndicator(id)) {
        indicator->label->setText(shown ? indicator->text : QString());
    }
}

bool CStatusBar::IsIndicatorShown(int id) const {
    const Indicator* indicator = FindIndicator(id);
    // An indicator whose string is empty reads as not shown, even after being switched on.
    return indicator != nullptr && !indicator->label->text().isEmpty();
}

QString CStatusBar::IndicatorText(int id) const {
    const Indicator* indicator = FindIndicator(id);
    return indicator != nullptr ? indicator->label->text() : QString();
}

QString CStatusBar::MessageText() const {
    // A temporary message hides the idle label without changing its text, so it is looked at
    // first.
    if (!currentMessage().isEmpty()) return currentMessage();
    return m_pIdleLabel != nullptr ? m_pIdleLabel->text() : QString();
}
