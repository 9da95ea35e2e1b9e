#pragma once

#include <QIdentityProxyModel>

class QFileSystemModel;

// Sits between the open dialog's file list and its views: sizes ("6 octets",
// "1,27 Kio") and dates ("14/12/2026 09:01") in the program's default locale,
// French, where Qt's file list uses the system's locale (often "C").
class LocaleFileListModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Columns of Qt's file list.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const QFileSystemModel* Files() const;
};
