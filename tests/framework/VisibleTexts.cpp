/*
 * Gathers the text a user can read in a Qt window and looks for English in a given string. The
 * window walk passes each visible child widget to a helper that picks its text by widget class,
 * then strips access keys, trims, and drops blanks and repeats. The tab variant repeats the walk
 * with each tab in turn made current. The English check stands apart: it takes one string, tries
 * formats first, then single words.
 */
#include "VisibleTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

namespace {

// Rich text is laid out in a QTextDocument so that only the words remain: "<b>Nom</b>" gives
// "Nom". A label set to PlainText shows its tags literally, so they are kept.
QString Plain(const QLabel* label) {
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text())) {
        return label->text();
    }
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QString WithoutAccessKeys(QString text) {
    // The doubled "&&", which Qt shows as one '&', is set aside first, because the next step
    // removes every '&' left: "A && &B" ends as "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

void AddList(const QAbstractItemView* view, QStringList& texts) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr) return;
    const auto* header = view->findChild<QHeaderView*>();
    // Rows and columns are counted under the view's root index, which need not be the model's top.
    // Only direct children of that root are read, not deeper levels of a tree.
    const QModelIndex root = view->rootIndex();
    for (int column = 0; column < model->columnCount(root); ++column) {
        // With no header, no column counts as hidden and all are read.
        if (header != nullptr && header->isSectionHidden(column)) continue;
        if (header != nullptr && header->isVisible()) {
            texts << model->headerData(column, Qt::Horizontal).toString();
        }
        for (int row = 0; row < model->rowCount(root); ++row) {
            texts << model->index(row, column, root).data().toString();
        }
    }
}

void AddWidget(const QWidget* widget, QStringList& texts) {
    texts << widget->toolTip();
    // The first class that matches decides, so a widget adds the text of one branch only, besides
    // its tooltip.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        texts << Plain(label);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        texts << button->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        texts << group->title();
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        texts << edit->text() << edit->placeholderText();
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        // A combo box's own list is read through the combo box.
        if (qobject_cast<const QComboBox*>(view->parentWidget()) == nullptr) AddList(view, texts);
    }
}

}  // namespace

QStringList VisibleTexts(const QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo tells whether the widget would show if the window did, so the window need
        // not be on screen. Pages behind the current tab are hidden and drop out here.
        if (widget->isWindow() || !widget->isVisibleTo(window)) continue;
        AddWidget(widget, texts);
    }
    QStringList result;
    for (const QString& text : texts) {
        const QString plain = WithoutAccessKeys(text).trimmed();
        if (!plain.isEmpty()) result << plain;
    }
    result.removeDuplicates();
    return result;
}

// The window is not const because its current tabs are changed during the reading. The first call
// covers a window without tabs.
QStringList VisibleTextsOfEveryTab(QWidget* window) {
    QStringList texts = VisibleTexts(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window)) continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            texts << VisibleTexts(window);
        }
        // Put back before the next tab widget is read, so the window ends on the tabs it started
        // with.
        tabs->setCurrentIndex(shown);
    }
    texts.removeDuplicates();
    return texts;
}

QString EnglishIn(const QString& text) {
    if (text.startsWith(QLatin1Char('/'))) return {};
    // The match is searched anywhere in the text and returned alone: "9:01 AM" gives "1 AM". A
    // short date needs a two-digit year, so "12/14/26" matches but "14/12/2026" does not.
    static const QRegularExpression formats(
        QStringLiteral("\\d+(\\.\\d+)? ?(bytes?|KiB|MiB|GiB|TiB|KB|MB|GB)\\b"
                       "|\\b\\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4}"
                       "|\\b\\d{1,2}/\\d{1,2}/\\d{2}\\b|\\d(\\s?)(AM|PM)\\b"));
    if (const QRegularExpressionMatch match = formats.match(text); match.hasMatch()) {
        return match.captured();
    }
    // English words only: words that French shares ("Type", "Date", "Options",
    // "Pages", "Copies", "Portrait", "long", "double", "parent", "top", "a",
    // "on") and names of paper formats ("Legal", "Ledger", "Executive") are
    // not listed.
    static const QSet<QString> words{
        "advanced",  "all",        "and",       "architect", "are",         "back",     "banner",
        "big",       "billing",    "binding",   "bottom",    "by",          "byte",     "bytes",
        "cancel",    "choose",     "collate",   "color",     "colour",      "commas",   "computer",
        "conflicts", "create",     "current",   "custom",    "day",         "delete",   "detail",
        "details",   "directory",  "drive",     "envelope",  "even",        "file",     "files",
        "fix",       "folder",     "folders",   "for",       "forward",     "from",     "grayscale",
        "height",    "hidden",     "hold",      "home",      "immediately", "inches",   "is",
        "job",       "landscape",  "layout",    "left",      "letter",      "list",     "location",
        "look",      "margin",     "margins",   "modified",  "name",        "new",      "night",
        "none",      "odd",        "of",        "off",       "open",        "output",   "paper",
        "per",       "please",     "postcard",  "preview",   "print",       "printer",  "printing",
        "priority",  "properties", "range",     "ranges",    "recent",      "rename",   "reverse",
        "right",     "save",       "scheduled", "selection", "separated",   "settings", "setup",
        "sheet",     "shift",      "short",     "show",      "side",        "sided",    "size",
        "small",     "some",       "specify",   "start",     "statement",   "the",      "them",
        "there",     "time",       "to",        "unknown",   "view",        "weekend",  "width",
        "with",      "write",
    };
    // \p{L} takes in accented letters, so "détails" is compared whole and differs from "details".
    // Whole words are compared without regard to case: "Print" is found, "Imprimer" is not.
    static const QRegularExpression wordPattern(QStringLiteral("\\p{L}+"));
    for (auto it = wordPattern.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured();
        if (words.contains(word.toLower())) return word;
    }
    return {};
}
