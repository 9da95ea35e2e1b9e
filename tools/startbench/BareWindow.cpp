// A bare Qt program that shows an empty 480 by 380 window at 50, 50 and, when
// OBTURON3_QUIT_AFTER_FIRST_PAINT is set, quits once the window has painted:
// the yardstick for the desktop program's start-up time and memory.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (!m_painted && qEnvironmentVariableIsSet("OBTURON3_QUIT_AFTER_FIRST_PAINT")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        m_painted = true;
    }

private:
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle("bare");
    window.setGeometry(50, 50, 480, 380);
    window.show();
    return app.exec();
}
