/*
 * Drawing and measuring calls all go through Icon(), which runs the stored function on first use
 * and then forwards to the icon it returned.
 */
#include "DeferredIconEngine.h"

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make)
    : m_made(std::make_shared<Made>(Made{std::move(make), std::nullopt})) {}

const QIcon& DeferredIconEngine::Icon() {
    // Even a null icon counts as made, so the function is not run again.
    if (!m_made->icon) m_made->icon = m_made->make();
    return *m_made->icon;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Icon().pixmap(size, mode, state);
}

// `size` is in device pixels: the made icon is asked for the same.
QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
    // QIcon::pixmap takes a logical size: 32 x 32 at scale 2 becomes 16 x 16 at ratio 2.
    return Icon().pixmap(size / scale, scale, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Icon().availableSizes(mode, state);
}

QIconEngine* DeferredIconEngine::clone() const {
    // The copy shares m_made, so neither engine repeats the other's work.
    return new DeferredIconEngine(*this);
}
