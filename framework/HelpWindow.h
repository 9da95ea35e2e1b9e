#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QListWidget;
class QSplitter;
class QTextBrowser;

// The help window: the help document in a browser with its list of topics on
// the left and Back, Forward and Contents buttons above. Not modal.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Loads the document; false when it cannot be read or holds nothing.
    bool LoadDocument(const QString& path);
    QString DocumentPath() const { return m_documentPath; }

    bool HasTopic(const QString& topicId) const;
    // Scrolls to the topic's anchor; an unknown topic shows the contents.
    void ShowTopic(const QString& topicId);
    // The topic last shown by ShowTopic, a link or the history buttons.
    QString CurrentTopic() const;

    QTextBrowser* Browser() const { return m_browser; }
    QListWidget* TopicList() const { return m_topicList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildToolBar();
    void CollectTopics();
    void FillTopicList();
    void FitTopicList();

    QTextBrowser* m_browser;
    QListWidget* m_topicList;
    QSplitter* m_splitter;
    QString m_documentPath;
    QStringList m_anchors;
};
