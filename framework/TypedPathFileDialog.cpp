/*
 * Catches a typed path on accept, resolves it and closes the dialog itself, leaving all other
 * input to QFileDialog.
 */
#include "TypedPathFileDialog.h"

#include <QFileInfo>
#include <QLineEdit>

#include "SystemPath.h"

QString TypedPathFileDialog::ChosenPath() const {
    if (!m_typedPath.isEmpty()) return m_typedPath;
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : SystemPath::Resolve(chosen.constFirst());
}

void TypedPathFileDialog::accept() {
    // ChosenPath prefers this path, so one kept from an earlier accept would hide the new choice.
    m_typedPath.clear();
    const auto* typed = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = typed != nullptr ? typed->text() : QString();
    // A path, not a name or a list of quoted names.
    if (text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('"'))) {
        const QString path = text.startsWith(QLatin1Char('/'))
                                 ? text
                                 : directory().absolutePath() + QLatin1Char('/') + text;
        const QString resolved = SystemPath::Resolve(path);
        if (QFileInfo(resolved).isFile()) {
            m_typedPath = resolved;
            // QDialog's accept skips QFileDialog's, which would read the name box again and clean
            // the path as text.
            QDialog::accept();
            return;
        }
    }
    QFileDialog::accept();
}
