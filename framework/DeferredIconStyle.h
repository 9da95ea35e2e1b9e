#pragma once

#include <QProxyStyle>

// The application's own style, but for the arrow of a bar too short for its
// buttons: every toolbar and menu bar makes one as it is built, and it rarely
// shows. The style would decode its pictures at once, and through every image
// plugin installed; here they are decoded when first drawn.
class DeferredIconStyle : public QProxyStyle {
public:
    // Over `base`, which it takes (the application's style: QApplication::style()).
    explicit DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
