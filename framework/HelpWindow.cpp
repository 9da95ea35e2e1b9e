/*
 * Shows one help document in a text browser, beside a list of its second-level headings.
 * LoadDocument comes first: it keeps the path, gathers the anchors and fills the list, and until
 * it has succeeded ShowTopic does nothing. A click in the list and the "Sommaire" button both go
 * through ShowTopic, which gives the browser a new source, while the history buttons drive the
 * browser directly. The browser's source is thus the one record of the place shown, and
 * CurrentTopic reads it there.
 */
#include "HelpWindow.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// ShowTopic falls back to this anchor for a topic that the document lacks.
const char* const kContentsAnchor = "contents";

// Screen readers present the help as a window (a bare widget reads as a
// filler).
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
    // The class has no Q_OBJECT, so neither the class name passed in nor qobject_cast can tell it
    // from a plain QWidget; only the C++ type does. The null answer for other objects leaves them
    // to Qt's own accessibility.
    auto* window = dynamic_cast<HelpWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_browser(new QTextBrowser(this)),
      m_topicList(new QListWidget(this)),
      m_splitter(new QSplitter(this)) {
    // The list of factories belongs to the process, not to the window: the first help window
    // installs this one and later windows skip it.
    static const bool accessibleAsWindow = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsWindow);
    setWindowTitle(QCoreApplication::translate("HelpWindow", "Help"));
    // Help left open does not keep the application running once its main windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Named for screen readers; the text has the keyboard when the window
    // opens, so that it is read and scrolled at once.
    m_browser->setAccessibleName(QStringLiteral("Texte de l'aide"));
    m_topicList->setAccessibleName(QStringLiteral("Rubriques de l'aide"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the layout made above, and comes before the splitter is added so that the bar sits on
    // top.
    BuildToolBar();

    m_splitter->addWidget(m_topicList);
    m_splitter->addWidget(m_browser);
    // Only the browser stretches: widening the window leaves the list at its width.
    m_splitter->setStretchFactor(1, 1);
    layout->addWidget(m_splitter);

    m_browser->setOpenExternalLinks(true);
    // Enter activates an item, but a single click does so only under some desktop styles, hence
    // the second connection. When both signals come, ShowTopic merely gets the same topic twice.
    connect(m_topicList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toString()); });
    connect(m_topicList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toString()); });
    resize(760, 580);
}

void HelpWindow::BuildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout()->addWidget(bar);

    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                                   QStringLiteral("Précédent"), m_browser, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    // The browser signals a change of its history, not its empty start, so the button is disabled
    // by hand until there is a page to go back to.
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                      QStringLiteral("Suivant"), m_browser, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Sommaire"), this,
                   [this] { ShowTopic(kContentsAnchor); });
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a window where nothing has had the focus yet gives it to the text; shown again, it
    // keeps the widget last used.
    if (focusWidget() == nullptr) m_browser->setFocus();
}

bool HelpWindow::LoadDocument(const QString& path) {
    QFile file(path);
    // Checked here because setSource reports no failure. A missing or empty file is refused before
    // the browser is touched.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return false;
    file.close();

    m_browser->setSource(QUrl::fromLocalFile(path));
    // The page just loaded becomes the start of the history, so Back cannot lead to an earlier
    // document.
    m_browser->clearHistory();
    if (m_browser->document()->isEmpty()) return false;

    m_documentPath = path;
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QCoreApplication::translate("HelpWindow", "Help") : title);
    setAccessibleName(windowTitle());
    CollectTopics();
    FillTopicList();
    // Measures the entries, so it must follow FillTopicList.
    FitTopicList();
    return true;
}

bool HelpWindow::HasTopic(const QString& topicId) const {
    return m_anchors.contains(topicId);
}

void HelpWindow::ShowTopic(const QString& topicId) {
    if (m_documentPath.isEmpty()) return;
    // Two fallbacks: an unknown "xyz" becomes "contents", and if the document has no such anchor
    // either, the URL gets no fragment and the document shows from its top.
    const QString anchor = HasTopic(topicId) ? topicId : QString::fromLatin1(kContentsAnchor);
    QUrl url = QUrl::fromLocalFile(m_documentPath);
    if (HasTopic(anchor)) url.setFragment(anchor);
    m_browser->setSource(url);
    if (!HasTopic(anchor)) m_browser->scrollToAnchor(QString());
}

QString HelpWindow::CurrentTopic() const {
    // Empty when the document is shown without an anchor, as just after LoadDocument.
    return m_browser->source().fragment();
}

void HelpWindow::CollectTopics() {
    m_anchors.clear();
    const QTextDocument* document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Anchors are a property of the text's character format, so each fragment of each
            // block is asked; one fragment may carry several names.
            m_anchors += it.fragment().charFormat().anchorNames();
        }
    }
}

// One entry per second-level heading that carries an anchor.
void HelpWindow::FillTopicList() {
    m_topicList->clear();
    const QTextDocument* document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2) continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            // A heading without an anchor gets no entry, since a click on it would have nowhere to
            // go.
            if (names.isEmpty()) continue;
            auto* item = new QListWidgetItem(block.text().trimmed(), m_topicList);
            item->setData(Qt::UserRole, names.first());
            // Stops at the first anchored fragment: a heading made of several would otherwise be
            // listed more than once.
            break;
        }
    }
}

// The list takes the width of its longest topic, the browser the rest.
void HelpWindow::FitTopicList() {
    const int listWidth = m_topicList->sizeHintForColumn(0) + 2 * m_topicList->frameWidth() + 12;
    // Before the first layout the splitter does not have its final width, so the window's width
    // serves if larger.
    const int total = std::max(m_splitter->width(), width());
    // With a list of 200 in 760 pixels the browser gets 560. A list of 500 would leave 260, so
    // both ask for 500 and the splitter shares out its real width in that proportion.
    m_splitter->setSizes({listWidth, std::max(total - listWidth, listWidth)});
}
