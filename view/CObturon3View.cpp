#include "CObturon3View.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QStringList>
#include <algorithm>
#include <array>

#include "AfxIds.h"
#include "CBrush.h"
#include "CCmdUI.h"
#include "CDC.h"
#include "CException.h"
#include "CMessageBox.h"
#include "CObturon3Doc.h"
#include "CurrentPhoto.h"
#include "ModelCommands.h"
#include "ReadingAccessible.h"
#include "ResourceIds.h"
#include "SharedState.h"
#include "VerificationLine.h"

std::int32_t g_bFontCreated = 0;

namespace {

constexpr COLORREF kBackgroundColor = 0x848484;
constexpr COLORREF kTextColor = 0x00FFFF;  // yellow
constexpr COLORREF kLineColor = 0x000000;  // black: 5.6:1 on the grey, yellow only 2:1
// The reading's last cells end at y 230, but its glyphs above 222: the
// texts of that row have no descender.
constexpr int kLineTop = 224;
constexpr int kReadingLastRow = 190;  // the cells of "hex", its digits and the count
constexpr int kLineMargin = 10;
constexpr int kLineFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;  // as DrawText

// The verification line's face: a sans-serif, legible on screen and on paper
// down to a cell 11 units high.
LOGFONT LineFont(int cellHeight) {
    LOGFONT font;
    font.lfHeight = cellHeight;
    font.lfWeight = 400;
    font.lfFaceName = QStringLiteral("Liberation Sans");
    return font;
}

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

struct PlacedText {
    int x;
    int y;
    QString text;
};

// The eight texts of a reading, in drawing order, where they are drawn.
std::array<PlacedText, 8> PlacedTexts(const ShotReport& report) {
    return {{
        {10, 20, QString::fromStdString(report.modelLabel)},
        {20, 70, QStringLiteral("N° de série : ")},
        {200, 70, QString::fromStdString(report.serialText)},
        {20, 150, QStringLiteral("Nombre de déclenchements : ")},
        {20, kReadingLastRow, QStringLiteral("hex")},
        {80, kReadingLastRow, QString::fromStdString(report.countHexText)},
        {220, kReadingLastRow, QStringLiteral("=")},
        {270, kReadingLastRow, QString::fromStdString(report.countDecimalText)},
    }};
}

// The reading as sentences, the decimal count before its hexadecimal text:
// "Nikon D70. N° de série : 20025585. Nombre de déclenchements : 65536
// (hexadécimal 00010000)." The texts on screen, read one after the other,
// would run on.
QString SpokenReading(const ShotReport& report) {
    QString model = QString::fromStdString(report.modelLabel).trimmed();
    if (model.endsWith(QLatin1Char(':'))) model = model.chopped(1).trimmed();
    QStringList sentences;
    if (!model.isEmpty()) sentences << model + QLatin1Char('.');
    const QString serial = QString::fromStdString(report.serialText).trimmed();
    if (!serial.isEmpty()) sentences << QStringLiteral("N° de série : %1.").arg(serial);
    const QString decimal = QString::fromStdString(report.countDecimalText);
    const QString hex = QString::fromStdString(report.countHexText);
    sentences << (report.countHexText == kCountNotFoundHexText
                      ? QStringLiteral("Nombre de déclenchements : %1.").arg(decimal)
                      : QStringLiteral("Nombre de déclenchements : %1 (hexadécimal %2).")
                            .arg(decimal, hex));
    return sentences.join(QLatin1Char(' '));
}

// The photo's record when the rule of a chosen model has read it: nothing
// before a photo is loaded or a model chosen.
const PhotoFileReport* RuleReading(const PhotoReadings& readings) {
    if (!readings.photo || readings.photo->modelCode == kNoCameraModel) return nullptr;
    return &*readings.photo;
}

// The D70 rule refused the photo: no texts, the error box instead.
bool Refused(const PhotoFileReport& reading) {
    return reading.outcome == PhotoFileReport::Outcome::NoMatch;
}

std::function<void()>& UsageDialogRunner() {
    static std::function<void()> runner;
    return runner;
}

}  // namespace

CObturon3View::CObturon3View() {
    ReadingAccessible::Install();
}

bool CObturon3View::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

void CObturon3View::OnDraw(CDC* dc) {
    const CRect client = GetClientRect();
    CBrush brush;
    if (!brush.CreateSolidBrush(kBackgroundColor)) throw CException();  // paint abandoned
    dc->SelectObject(&brush);
    dc->Rectangle(client.left, client.top, client.right, client.bottom);
    const PhotoReadings readings = Photo().Read();
    const PhotoFileReport* reading = RuleReading(readings);
    // The result face is resolved (through fontconfig) when a reading first
    // needs it: the first window has no camera chosen yet, and its first paint
    // need not wait for a face it does not draw.
    if (g_bFontCreated == 0 && reading && !Refused(*reading)) {
        const LOGFONT description = ResultFont();
        m_font.CreateFontIndirect(&description);
        g_bFontCreated = 1;  // also when no font came: no second attempt
    }
    if (!m_font.IsNull()) dc->SelectObject(&m_font);
    dc->SetBkColor(kBackgroundColor);
    dc->SetTextColor(kTextColor);
    // Nothing more before a photo is loaded: it then has no reading and no line.
    if (reading && Refused(*reading)) {
        NoMatchReading(dc->IsPrinting());
    } else if (reading) {
        for (const PlacedText& placed : PlacedTexts(reading->report)) {
            dc->TextOut(placed.x, placed.y, placed.text);
        }
    }
    if (readings.kind) {
        DrawVerificationLine(dc, VerificationLine(*readings.kind, *readings.photo));
    }
    // The brush is released as it goes out of scope, on every path.
}

CRect CObturon3View::VerificationBand() const {
    const CRect client = GetClientRect();
    return {kLineMargin, kLineTop, client.right - kLineMargin, client.bottom - 1};
}

// In the free band under the reading's last line, in a smaller face, dark on
// the grey for contrast, wrapped to the band: in the largest of the line's
// faces that holds the whole of it there. On paper the line's first baseline
// lies one and a half of its line spacings below the digits' baseline (half
// a line left blank between them): the printed digits and the line never
// touch.
void CObturon3View::DrawVerificationLine(CDC* dc, const QString& line) {
    CRect band = VerificationBand();
    if (dc->IsPrinting()) band.top = std::max(band.top, PrintedLineTop(line, band));
    if (CFont* face = LineFontFitting(line, band)) dc->SelectObject(face);
    dc->SetTextColor(kLineColor);
    dc->DrawText(band, line);
}

int CObturon3View::PrintedLineTop(const QString& line, const CRect& band) {
    const CFont* face = LineFontFitting(line, band);
    if (m_font.IsNull() || face == nullptr) return band.top;
    const QFontMetrics reading(*m_font.GetQFont());
    const QFontMetrics lineFace(*face->GetQFont());
    return kReadingLastRow + reading.ascent() + lineFace.lineSpacing() * 3 / 2 - lineFace.ascent();
}

// Each face is made when first needed, not with the view: the window's other
// parts are made meanwhile, while the font database is being filled.
CFont* CObturon3View::LineFontFitting(const QString& line, const CRect& band) {
    const QRect box(band.left, band.top, band.Width(), band.Height());
    CFont* fitting = nullptr;
    for (std::size_t i = 0; i < m_lineFonts.size(); ++i) {
        LineFace& face = m_lineFonts[i];
        if (!face.tried) {
            const LOGFONT description = LineFont(kLineCellHeights[i]);
            face.font.CreateFontIndirect(&description);
            face.tried = true;  // also when no font came: no second attempt
        }
        if (face.font.IsNull()) continue;
        fitting = &face.font;
        const QRect needed =
            QFontMetrics(*face.font.GetQFont()).boundingRect(box, kLineFlags, line);
        if (needed.height() <= box.height()) break;
    }
    return fitting;
}

// Read from the photo and the model of this moment, as the next paint draws
// them: a screen reader hears a new model's reading at once.
QString CObturon3View::SpokenText() const {
    const PhotoReadings readings = Photo().Read();
    const PhotoFileReport* reading = RuleReading(readings);
    QStringList spoken;
    if (reading && !Refused(*reading)) spoken << SpokenReading(reading->report);
    if (readings.kind) spoken << VerificationLine(*readings.kind, *readings.photo);
    return spoken.join(QChar(' '));
}

// The photo of the view's document; a view without one shows no EXIF.
const CurrentPhoto& CObturon3View::Photo() const {
    static const CurrentPhoto kNoPhoto;
    const auto* document = dynamic_cast<const CObturon3Doc*>(GetDocument());
    return document != nullptr ? document->Photo() : kNoPhoto;
}

void CObturon3View::TellAssistiveTechnology() {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void CObturon3View::OnUpdate(CView*) {
    ArmNoMatchBox();
    TellAssistiveTechnology();
    update();  // the repaint CView's own OnUpdate asks for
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

// What every model's handler does. The new model's reading is drawn at
// once, as a screen reader hears it.
void CObturon3View::ChooseModel(std::int32_t modelCode) {
    CurrentPhoto::ChooseModel(modelCode);
    m_bModelChosen = true;
    ArmNoMatchBox();
    TellAssistiveTechnology();
    update();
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

namespace {

// The handler of each model's commands: its menu item and its toolbar button
// (their numbers in the table of model commands) both call it.
struct ModelHandler {
    std::int32_t modelCode;
    void (CObturon3View::*handler)();
};
// clang-format off
constexpr ModelHandler kModelHandlers[] = {
    {kCameraD70, &CObturon3View::OnModelD70},
    {kCameraD50, &CObturon3View::OnModelD50},
    {kCameraD2H, &CObturon3View::OnModelD2H},
    {kCameraD2X, &CObturon3View::OnModelD2X},
    {kCameraD200, &CObturon3View::OnModelD200},
};
// clang-format on

}  // namespace

// Each model's menu item and toolbar button call its handler and are always
// enabled.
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
    for (const ModelHandler& model : kModelHandlers) {
        const ModelCommand* command = ModelCommandByCode(model.modelCode);
        if (command == nullptr) continue;
        for (const int id : {command->menuId, command->buttonId}) {
            entries.push_back(E::Command(id, model.handler));
            entries.push_back(E::Update(id, &V::OnUpdateAlwaysEnabled));
        }
    }
    return entries;
}

const CCmdMap* CObturon3View::GetCmdMap() const {
    static const CCmdMap map(CView::GetCmdMap(), CommandEntries());
    return &map;
}
