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

// The first time, the help window opens beside its owner when there is room.
void PlaceBeside(QWidget& window, const QWidget* owner) {
    if (!owner) return;
    const QScreen* screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect frame = owner->frameGeometry();
    QPoint topLeft(frame.right() + 9, frame.top());
    if (!area.isEmpty()) {
        topLeft.setX(std::min(topLeft.x(), area.right() + 1 - window.width()));
        topLeft.setX(std::max(topLeft.x(), area.left()));
        topLeft.setY(std::max(topLeft.y(), area.top()));
    }
    window.move(topLeft);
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
    if (isNew) PlaceBeside(*window, owner ? owner->window() : nullptr);
    return window;
}
