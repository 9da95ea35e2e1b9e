#include "CHelpEngine.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "HelpWindow.h"

namespace {

QString& PathOverride() {
    static QString path;
    return path;
}

QPointer<HelpWindow>& SharedWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

QString& DataFolderName() {
    static QString name;
    return name;
}

QStringList CandidatePaths() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString programName =
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString folder = DataFolderName().isEmpty() ? programName : DataFolderName();
    const QString name = programName + ".html";
    return {QDir(programDir).filePath(name),
            QDir::cleanPath(programDir + "/../share/" + folder + "/" + name)};
}

constexpr int kGap = 8;
constexpr int kNarrowest = 420;  // narrower, the help is hard to read

// The first time, the help window opens beside its owner: on the right where
// it fits, else on the left, else on the wider side, made narrower to fit.
// With too little room on both sides it goes below the owner's title bar, so
// that it never hides the owner's caption and its buttons.
void PlaceBeside(QWidget& window, const QWidget* owner) {
    if (!owner) return;
    const QScreen* screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect frame = owner->frameGeometry();
    // The window manager gives the help window the same decorations.
    const QSize decorations = frame.size() - owner->geometry().size();
    if (area.isEmpty()) {
        window.move(frame.right() + 1 + kGap, frame.top());
        return;
    }
    const int rightRoom = area.right() - frame.right() - kGap;
    const int leftRoom = frame.left() - kGap - area.left();
    const int outerWidth = window.width() + decorations.width();
    const int outerHeight = std::min(window.height() + decorations.height(), area.height());
    int x = 0;
    int y = std::clamp(frame.top(), area.top(), area.bottom() + 1 - outerHeight);
    int width = outerWidth;
    if (rightRoom >= outerWidth) {
        x = frame.right() + 1 + kGap;
    } else if (leftRoom >= outerWidth) {
        x = frame.left() - kGap - outerWidth;
    } else if (std::max(rightRoom, leftRoom) >= kNarrowest + decorations.width()) {
        width = std::max(rightRoom, leftRoom);
        x = rightRoom >= leftRoom ? frame.right() + 1 + kGap : area.left();
    } else {
        // Over the owner, below its title bar.
        width = std::min(outerWidth, area.width());
        x = std::clamp(frame.right() + 1 - width, area.left(), area.right() + 1 - width);
        y = std::max(owner->geometry().top(), area.top());
    }
    const int height = std::min(outerHeight, area.bottom() + 1 - y);
    window.resize(width - decorations.width(), height - decorations.height());
    window.move(x, y);
}

}  // namespace

bool CHelpEngine::ShowContents(QWidget* owner) {
    return ShowTopic(owner, kContentsTopic);
}

bool CHelpEngine::ShowTopic(QWidget* owner, const QString& topicId) {
    const QString path = DocumentPath();
    if (path.isEmpty()) return false;
    HelpWindow* window = WindowFor(owner, path);
    if (!window) return false;

    window->ShowTopic(topicId);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

QString CHelpEngine::TopicForCommand(int commandId) {
    return QStringLiteral("cmd-%1").arg(commandId);
}

QString CHelpEngine::DocumentPath() {
    if (!PathOverride().isEmpty()) {
        return QFileInfo::exists(PathOverride()) ? PathOverride() : QString();
    }
    for (const QString& candidate : CandidatePaths()) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

void CHelpEngine::SetDataFolderName(const QString& name) {
    DataFolderName() = name;
}

void CHelpEngine::SetDocumentPath(const QString& path) {
    PathOverride() = path;
}

HelpWindow* CHelpEngine::Window() {
    return SharedWindow();
}

HelpWindow* CHelpEngine::WindowFor(QWidget* owner, const QString& documentPath) {
    QPointer<HelpWindow>& window = SharedWindow();
    const bool isNew = !window;
    if (isNew) {
        window = new HelpWindow;
        // The window has no parent: it goes when the program ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(),
                         &QObject::deleteLater);
    }
    if (window->DocumentPath() != documentPath && !window->LoadDocument(documentPath)) {
        if (isNew) delete window.data();
        return nullptr;
    }
    if (owner) {
        // The program's icon, as on its main window.
        window->setWindowIcon(owner->window()->windowIcon());
        if (isNew) PlaceBeside(*window, owner->window());
    }
    return window;
}
