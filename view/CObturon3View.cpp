#include "CObturon3View.h"

#include <QResizeEvent>

#include "AfxIds.h"
#include "CBrush.h"
#include "CCmdUI.h"
#include "CDC.h"
#include "CException.h"
#include "CMessageBox.h"
#include "ModelCommands.h"
#include "ResourceIds.h"
#include "SharedState.h"
#include "ShotReader.h"

std::int32_t g_bFontCreated = 0;

namespace {

constexpr COLORREF kBackgroundColor = 0x848484;
constexpr COLORREF kTextColor = 0x00FFFF;  // yellow

LOGFONT ResultFont() {
    LOGFONT font;
    font.lfHeight = 40;  // character cell: ascent + descent
    font.lfWidth = 0;
    font.lfEscapement = 0;
    font.lfOrientation = 0;
    font.lfWeight = 400;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    font.lfCharSet = 0;
    font.lfOutPrecision = 0;
    font.lfClipPrecision = 0;
    font.lfQuality = 0;
    font.lfPitchAndFamily = 0;
    font.lfFaceName = QStringLiteral("Times new roman");
    return font;
}

std::function<void()>& UsageDialogRunner() {
    static std::function<void()> runner;
    return runner;
}

}  // namespace

CObturon3View::CObturon3View() = default;

bool CObturon3View::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

void CObturon3View::OnDraw(CDC* dc) {
    const CRect client = GetClientRect();
    CBrush brush;
    if (!brush.CreateSolidBrush(kBackgroundColor)) throw CException();  // paint abandoned
    dc->SelectObject(&brush);
    dc->Rectangle(client.left, client.top, client.right, client.bottom);
    if (g_bFontCreated == 0) {
        const LOGFONT description = ResultFont();
        m_font.CreateFontIndirect(&description);
        g_bFontCreated = 1;  // also when no font came: no second attempt
    }
    if (!m_font.IsNull()) dc->SelectObject(&m_font);
    dc->SetBkColor(kBackgroundColor);
    dc->SetTextColor(kTextColor);
    if (g_bPhotoLoaded != 1) return;
    const std::optional<ShotReading> reading = ReadShot(g_photoBuffer, g_nCameraModel);
    if (!reading) return;  // no model chosen yet
    if (reading->outcome == ReadingOutcome::NoMatch) {
        NoMatchReading(dc->IsPrinting());
        return;
    }
    DrawReport(dc, reading->report);
    // The brush is released as it goes out of scope, on every path.
}

void CObturon3View::DrawReport(CDC* dc, const ShotReport& report) const {
    const struct {
        int x;
        int y;
        QString text;
    } texts[] = {
        {10, 20, QString::fromStdString(report.modelLabel)},
        {20, 70, QStringLiteral("N° de série : ")},
        {200, 70, QString::fromStdString(report.serialText)},
        {20, 150, QStringLiteral("Nombre de déclenchements : ")},
        {20, 190, QStringLiteral("hex")},
        {80, 190, QString::fromStdString(report.countHexText)},
        {220, 190, QStringLiteral("=")},
        {270, 190, QString::fromStdString(report.countDecimalText)},
    };
    for (const auto& placed : texts) dc->TextOut(placed.x, placed.y, placed.text);
}

void CObturon3View::OnUpdate(CView* sender) {
    ArmNoMatchBox();
    CView::OnUpdate(sender);
}

void CObturon3View::resizeEvent(QResizeEvent* event) {
    if (event->size() != event->oldSize()) ArmNoMatchBox();
    CView::resizeEvent(event);
}

void CObturon3View::ArmNoMatchBox() {
    m_bNoMatchBoxArmed = true;
}

// A printed page is always the user's doing; a screen paint only when armed.
// What arms the box while it is up is spent on the box already shown.
void CObturon3View::NoMatchReading(bool printing) {
    const bool show = printing || m_bNoMatchBoxArmed;
    m_bNoMatchBoxArmed = false;
    if (show) QueueNoMatchBox();
}

void CObturon3View::QueueNoMatchBox() {
    if (m_bNoMatchBoxQueued || m_bNoMatchBoxUp) return;  // at most one box
    m_bNoMatchBoxQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { ShowNoMatchBox(); }, Qt::QueuedConnection);
}

void CObturon3View::ShowNoMatchBox() {
    m_bNoMatchBoxQueued = false;
    m_bNoMatchBoxUp = true;
    m_bNoMatchBoxArmed = false;
    CMessageBoxRequest request;
    request.owner = this;
    request.icon = QMessageBox::Warning;
    request.caption = QStringLiteral("Erreur");
    request.text = QStringLiteral("No match DX2");
    request.buttons = QMessageBox::Ok;
    CMessageBox::Show(request);
    m_bNoMatchBoxUp = false;
    // Whatever armed it while the box was up was answered by this box: the
    // repaints that follow its closing bring no other.
    m_bNoMatchBoxArmed = false;
}

bool CObturon3View::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

// No repaint is asked for: the new model's reading shows at the next paint.
void CObturon3View::ChooseModel(std::int32_t modelCode) {
    g_nCameraModel = modelCode;
    m_bModelChosen = true;
    ArmNoMatchBox();
}

void CObturon3View::OnModelD70() {
    ChooseModel(kCameraD70);
}
void CObturon3View::OnModelD50() {
    ChooseModel(kCameraD50);
}
void CObturon3View::OnModelD2H() {
    ChooseModel(kCameraD2H);
}
void CObturon3View::OnModelD2X() {
    ChooseModel(kCameraD2X);
}
void CObturon3View::OnModelD200() {
    ChooseModel(kCameraD200);
}

void CObturon3View::OnModeEmploi() {
    if (UsageDialogRunner()) UsageDialogRunner()();
}

void CObturon3View::SetUsageDialogRunner(std::function<void()> runner) {
    UsageDialogRunner() = std::move(runner);
}

void CObturon3View::OnUpdateFileOpen(CCmdUI* ui) {
    ui->Enable(m_bModelChosen);
}

void CObturon3View::OnUpdateAlwaysEnabled(CCmdUI* ui) {
    ui->Enable(true);
}

// Each model's menu item and toolbar button, from the table of model
// commands, choose that model and are always enabled.
std::vector<CCmdEntry> CObturon3View::CommandEntries() {
    using E = CCmdEntry;
    using V = CObturon3View;
    std::vector<CCmdEntry> entries = {
        E::Update(ID_FILE_OPEN, &V::OnUpdateFileOpen),
        E::Command(ID_MODE_EMPLOI, &V::OnModeEmploi),
        E::Update(ID_MODE_EMPLOI, &V::OnUpdateAlwaysEnabled),
        E::Command(ID_FILE_PRINT, &CView::OnFilePrint),
        E::Command(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
    };
    for (const ModelCommand& command : ModelCommands()) {
        for (const int id : {command.menuId, command.buttonId}) {
            entries.push_back(E::CommandWith(id, &V::ChooseModel, command.modelCode));
            entries.push_back(E::Update(id, &V::OnUpdateAlwaysEnabled));
        }
    }
    return entries;
}

const CCmdMap* CObturon3View::GetCmdMap() const {
    static const CCmdMap map(CView::GetCmdMap(), CommandEntries());
    return &map;
}
