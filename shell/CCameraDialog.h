#pragma once

#include <QDialog>
#include <QProcess>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Lire l'appareil branché": the cameras found on the USB ports, a field for
// a camera's Wi-Fi address, and the reading of the one chosen, in the
// verification line's words. Each reading is made by the report tool
// (`obturon3-report --camera [PORT] --json`) in a process of its own, off the
// window's thread: "Annuler" ends it at once, and a camera that hangs or
// crashes libgphoto2 never takes the window with it. The tool only lists and
// reads; nothing is written to the camera.
class CCameraDialog : public QDialog {
    Q_OBJECT

public:
    // `reportTool`: the report tool's path (beside the program).
    CCameraDialog(QString reportTool, QWidget* parent = nullptr);
    ~CCameraDialog() override;

    // The reading shown, as the screen readers get it.
    QString ReadingText() const;
    bool Reading() const { return m_process.state() != QProcess::NotRunning; }

    // Reads the cameras on the USB ports (done when the dialog first shows).
    void SearchCameras();
    // Reads the camera at the address typed ("192.168.1.1", or any
    // libgphoto2 port name).
    void ReadAddress();

    // While a reading runs ("Annuler", Escape), ends it and keeps the dialog;
    // else closes it ("Fermer").
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Run(const QStringList& arguments);
    void Finished();
    void ShowChosen();
    void ShowText(const QString& text);
    void SetReading(bool reading);

    QString m_reportTool;
    QProcess m_process;
    bool m_searched = false;
    bool m_cancelled = false;
    QListWidget* m_cameras = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_reading = nullptr;
    QProgressBar* m_busy = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancel = nullptr;
};
