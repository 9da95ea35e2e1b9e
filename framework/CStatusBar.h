#pragma once

#include <QList>
#include <QStatusBar>

class CFrameWnd;
class QLabel;

// The status bar: a message pane taking the free width (the idle text,
// string 57345, or the prompt of the command under the mouse), then indicator
// panes by id, each showing its text ("MAJ", "NUM", "DEF") or blank.
class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CStatusBar();

    // Attaches the bar to the bottom of the frame under the child id (the id
    // of the command that shows and hides it).
    bool Create(CFrameWnd* frame, int id = 59393);
    // The panes, in order; ID_SEPARATOR (0) is the message pane.
    bool SetIndicators(const int* ids, int count);

    // Shows an indicator's text, or blanks it (its width is kept).
    void SetIndicatorShown(int id, bool shown);
    bool IsIndicatorShown(int id) const;
    QString IndicatorText(int id) const;

    // The message pane: its text shown now (the idle text when no message).
    QString MessageText() const;
    int GetDlgCtrlID() const { return m_nID; }

private:
    struct Indicator {
        int id;
        QLabel* label;
        QString text;
    };
    const Indicator* FindIndicator(int id) const;

    int m_nID = 0;
    QLabel* m_pIdleLabel = nullptr;
    QList<Indicator> m_indicators;
};
