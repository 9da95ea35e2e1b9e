#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "CCmdMap.h"
#include "CFont.h"
#include "CView.h"

class CCmdUI;
class CurrentPhoto;
struct ShotReport;

// 1 once the view has asked for its result font (whether or not one came):
// the font is made once per process.
extern std::int32_t g_bFontCreated;

// The one view: a grey client area and, when a photo is loaded and a camera
// model chosen, that model's reading of the photo in yellow at fixed places;
// under it, as soon as a photo is open, what the photo's own maker note says.
// Nothing is computed outside painting, but for what assistive technology
// asks for.
class CObturon3View : public CView {
    Q_OBJECT
public:
    CObturon3View();

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* dc) override;
    // The document was opened or renewed: repaints, and a refused reading
    // may show its box again.
    void OnUpdate(CView* sender) override;
    bool OnPreparePrinting(CPrintInfo* info) override;

    // Camera model commands, the handlers of each model's menu item and
    // toolbar button: each chooses its model through ChooseModel.
    void OnModelD70();
    void OnModelD50();
    void OnModelD2H();
    void OnModelD2X();
    void OnModelD200();
    // Usage instructions: runs what SetUsageDialogRunner installed.
    void OnModeEmploi();
    void OnUpdateFileOpen(CCmdUI* ui);
    void OnUpdateAlwaysEnabled(CCmdUI* ui);

    // The usage dialog lives above the view: the program installs its runner.
    static void SetUsageDialogRunner(std::function<void()> runner);

    // The D70 error box is up, or queued to come up.
    bool IsNoMatchBoxActive() const { return m_bNoMatchBoxUp || m_bNoMatchBoxQueued; }
    // The next screen paint of a refused reading shows the box.
    bool IsNoMatchBoxArmed() const { return m_bNoMatchBoxArmed; }

    // What assistive technology reads: the reading in one line, then the
    // verification line; empty when neither shows.
    QString SpokenText() const;

    // Where the verification line is drawn, and in what face: the whole line
    // must fit there at the window's first size.
    CRect VerificationBand() const;
    // The cell heights of the line's faces, largest first: the largest that
    // holds the whole line in the band is drawn.
    static constexpr std::array<int, 6> kLineCellHeights = {16, 15, 14, 13, 12, 11};

    bool m_bModelChosen = false;
    CFont m_font;

protected:
    const CCmdMap* GetCmdMap() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static std::vector<CCmdEntry> CommandEntries();
    const CurrentPhoto& Photo() const;
    // Chooses the model, enables opening, repaints.
    void ChooseModel(std::int32_t modelCode);
    void DrawVerificationLine(CDC* dc, const QString& line);
    int PrintedLineTop(const QString& line, const CRect& band);
    // Screen readers are told when the photo or the model changes.
    void TellAssistiveTechnology();
    // The D70 error box. Paints come from the user (a resize, a model
    // choice, an open, a print) but also from the window system on its own
    // (activation, exposure, a window manager's late repaints), so a paint
    // shows the box only when something the user did has armed it since the
    // box was last shown; then the box disarms it. A modal box must never
    // run inside a paint: the paint ends first and the box comes from a
    // queued call, one at a time.
    void NoMatchReading(bool printing);
    void ArmNoMatchBox();
    void QueueNoMatchBox();
    void ShowNoMatchBox();

    bool m_bNoMatchBoxArmed = true;  // the first refused reading shows it
    bool m_bNoMatchBoxQueued = false;
    bool m_bNoMatchBoxUp = false;
    CFont* LineFontFitting(const QString& line, const CRect& band);

    struct LineFace {
        CFont font;
        bool tried = false;
    };
    std::array<LineFace, kLineCellHeights.size()> m_lineFonts;
};
