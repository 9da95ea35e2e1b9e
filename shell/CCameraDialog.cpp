/*
 * Reads cameras by running the report tool as a child process and parsing the JSON it prints, one
 * object per line. A search and a reading by address share one QProcess, so only one runs at a
 * time: Run starts it, and Finished turns its output into list items. Each item holds its finished
 * text and its port, and ShowChosen copies the text of the current item to the label. SetReading
 * switches the buttons between the idle and the running state.
 */
#include "CCameraDialog.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "VerificationLine.h"

namespace {

// JSON numbers arrive as doubles. A missing, null or text value gives no count, which differs from
// a count of 0. The range is checked before the cast because converting an out-of-range double is
// undefined: 4294967295 passes, 4294967296 gives no count.
std::optional<std::uint32_t> Count(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (number < 0 || number > 4294967295.0) return std::nullopt;
    return std::uint32_t(number);
}

// "Canon EOS 5D Mark III, n° de série 123456789 (ptpip:192.168.1.1)", then
// the reading's sentence, then the newest photo's path.
QString ReadingOf(const QJsonObject& record) {
    // A missing "camera" gives an empty object, and its fields then read as empty strings, so an
    // incomplete record still yields a text.
    const QJsonObject camera = record.value(QStringLiteral("camera")).toObject();
    const QJsonValue photo = record.value(QStringLiteral("newestPhoto"));
    CameraLineFacts facts;
    facts.count = Count(record.value(QStringLiteral("shutterCount")));
    facts.fromProperty =
        record.value(QStringLiteral("shutterCountFrom")).toString() == QLatin1String("property");
    facts.hasPhoto = photo.isObject();
    facts.make = camera.value(QStringLiteral("make")).toString().toStdString();
    facts.model = camera.value(QStringLiteral("model")).toString().toStdString();
    if (facts.hasPhoto) {
        const QJsonObject exif = photo.toObject().value(QStringLiteral("exif")).toObject();
        facts.photoCount = Count(exif.value(QStringLiteral("shutterCount")));
    }
    QString name = camera.value(QStringLiteral("model")).toString();
    // The make stands in for a camera that gives no model.
    if (name.isEmpty()) name = camera.value(QStringLiteral("make")).toString();
    const QString serial = camera.value(QStringLiteral("serialNumber")).toString();
    if (!serial.isEmpty()) name += QStringLiteral(", n° de série %1").arg(serial);
    name += QStringLiteral(" (%1)").arg(camera.value(QStringLiteral("port")).toString());
    QString text = name + QLatin1Char('\n') + CameraReadingLine(facts);
    if (facts.hasPhoto) {
        text += QStringLiteral("\nDernière photo : %1")
                    .arg(photo.toObject().value(QStringLiteral("file")).toString());
    }
    return text;
}

// The report tool's message without its "obturon3-report : " in front.
QString ToolMessage(const QByteArray& standardError) {
    QString text = QString::fromUtf8(standardError).trimmed();
    // Removes the prefix wherever it occurs, so a message of several lines loses it on each; only
    // the first letter of the whole is then capitalised.
    text.replace(QStringLiteral("obturon3-report : "), QString());
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

}  // namespace

CCameraDialog::CCameraDialog(QString reportTool, QWidget* parent)
    : QDialog(parent), m_reportTool(std::move(reportTool)) {
    setWindowTitle(QStringLiteral("Lire l'appareil branché"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Branchez l'appareil en USB (mode PTP) et allumez-le, ou reliez "
                       "l'ordinateur à son Wi-Fi et donnez son adresse. Le programme ne fait que "
                       "lister et lire : il ne change rien dans l'appareil."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* camerasLabel = new QLabel(QStringLiteral("&Appareils trouvés :"), this);
    m_cameras = new QListWidget(this);
    m_cameras->setAccessibleName(QStringLiteral("Appareils trouvés"));
    m_cameras->setMinimumHeight(80);
    camerasLabel->setBuddy(m_cameras);
    layout->addWidget(camerasLabel);
    layout->addWidget(m_cameras);

    auto* addressLabel = new QLabel(QStringLiteral("Adresse &Wi-Fi de l'appareil :"), this);
    m_address = new QLineEdit(this);
    m_address->setPlaceholderText(QStringLiteral("192.168.1.1"));
    m_address->setAccessibleName(QStringLiteral("Adresse Wi-Fi de l'appareil"));
    addressLabel->setBuddy(m_address);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(addressLabel);
    addressRow->addWidget(m_address, 1);
    layout->addLayout(addressRow);

    m_reading = new QLabel(this);
    m_reading->setWordWrap(true);
    m_reading->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow the interaction flags, which set a focus policy of their own that leaves the
    // label out of the Tab order.
    m_reading->setFocusPolicy(Qt::StrongFocus);
    m_reading->setAccessibleName(QStringLiteral("Lecture de l'appareil"));
    m_reading->setMinimumHeight(90);
    m_reading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_reading->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_reading, 1);

    m_busy = new QProgressBar(this);
    // An empty range makes the bar show activity without a percentage: the tool's progress is not
    // known.
    m_busy->setRange(0, 0);
    m_busy->setAccessibleName(QStringLiteral("Lecture en cours"));
    m_busy->setTextVisible(false);
    m_busy->hide();
    layout->addWidget(m_busy);

    auto* buttons = new QDialogButtonBox(this);
    // The box's accepted signal is not connected, so this button starts a reading and leaves the
    // dialog open.
    m_read = buttons->addButton(QStringLiteral("&Lire"), QDialogButtonBox::AcceptRole);
    m_search =
        buttons->addButton(QStringLiteral("&Chercher les appareils"), QDialogButtonBox::ActionRole);
    // One button for two uses: SetReading names it "Annuler" while the tool runs, and reject acts
    // accordingly.
    m_cancel = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    m_read->setDefault(true);
    layout->addWidget(buttons);

    connect(m_read, &QPushButton::clicked, this, &CCameraDialog::ReadAddress);
    connect(m_search, &QPushButton::clicked, this, &CCameraDialog::SearchCameras);
    connect(m_cancel, &QPushButton::clicked, this, &CCameraDialog::reject);
    connect(m_cameras, &QListWidget::currentRowChanged, this, &CCameraDialog::ShowChosen);
    connect(&m_process, &QProcess::finished, this, &CCameraDialog::Finished);
    // A process that fails to start never emits finished, so the buttons are restored here. A
    // crash does emit it and goes through Finished.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            SetReading(false);
            ShowText(QStringLiteral("Le programme de lecture (%1) n'a pas pu être lancé.")
                         .arg(m_reportTool));
        }
    });
    resize(560, 420);
}

CCameraDialog::~CCameraDialog() {
    if (Reading()) {
        // The wait, two seconds at most, lets the killed tool end while the widgets that Finished
        // uses still exist.
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString CCameraDialog::ReadingText() const {
    return m_reading->text();
}

void CCameraDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing searches; shown again, the dialog keeps its list.
    if (!m_searched) {
        m_searched = true;
        SearchCameras();
    }
}

// Escape and the title bar's close button come here too, so during a reading they also cancel it;
// a second press closes the dialog.
void CCameraDialog::reject() {
    if (Reading()) {  // "Annuler": the reading ends, the dialog stays
        // Set before the kill, so that Finished can tell a cancelled reading from one that ended
        // by itself.
        m_cancelled = true;
        m_process.kill();
        return;
    }
    QDialog::reject();
}

void CCameraDialog::SearchCameras() {
    m_cameras->clear();
    ShowText(QStringLiteral("Recherche des appareils branchés..."));
    Run({QStringLiteral("--camera"), QStringLiteral("--json")});
}

void CCameraDialog::ReadAddress() {
    QString port = m_address->text().trimmed();
    // Without an address, the button shows the reading already held for the selected camera and
    // starts nothing.
    if (port.isEmpty()) {
        ShowChosen();
        return;
    }
    if (!port.contains(QLatin1Char(':'))) port.prepend(QStringLiteral("ptpip:"));
    ShowText(QStringLiteral("Lecture de l'appareil %1...").arg(port));
    Run({QStringLiteral("--camera"), port, QStringLiteral("--json")});
}

void CCameraDialog::Run(const QStringList& arguments) {
    if (Reading()) return;
    // Otherwise an earlier cancellation would make Finished discard this run's output.
    m_cancelled = false;
    // Comes before the start, so that the handler of a failed start has the last word on the
    // buttons.
    SetReading(true);
    m_process.start(m_reportTool, arguments, QIODevice::ReadOnly);
}

void CCameraDialog::Finished() {
    // Done first, so that every way out of this method leaves the dialog ready for another run.
    SetReading(false);
    // What the tool printed before it was killed is not used, and the list stays as it is.
    if (m_cancelled) {
        ShowText(QStringLiteral("Lecture annulée."));
        return;
    }
    const QByteArray out = m_process.readAllStandardOutput();
    const QString message = ToolMessage(m_process.readAllStandardError());
    int added = 0;
    for (const QByteArray& line : out.split('\n')) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        // Skips what is not a JSON object, including the empty piece that split leaves after the
        // last line feed.
        if (!document.isObject()) continue;
        const QJsonObject record = document.object();
        const QJsonObject camera = record.value(QStringLiteral("camera")).toObject();
        const QString port = camera.value(QStringLiteral("port")).toString();
        QString title = camera.value(QStringLiteral("model")).toString();
        if (title.isEmpty()) title = camera.value(QStringLiteral("make")).toString();
        title += QStringLiteral(" (%1)").arg(port);
        // The port identifies a camera: two of the same model on different ports both stay listed,
        // while a new reading of one port replaces the old. Going from the last row down keeps the
        // row numbers still to visit valid after a removal.
        for (int row = m_cameras->count() - 1; row >= 0; --row) {  // a camera read again
            if (m_cameras->item(row)->data(Qt::UserRole + 1).toString() == port) {
                // takeItem hands the item over to the caller, hence the delete.
                delete m_cameras->takeItem(row);
            }
        }
        auto* item = new QListWidgetItem(title);
        // Both values are set before the item becomes current, because that change of row runs
        // ShowChosen, which reads the first.
        item->setData(Qt::UserRole, ReadingOf(record));
        item->setData(Qt::UserRole + 1, port);
        m_cameras->addItem(item);
        // With several cameras, the last one printed ends up selected.
        m_cameras->setCurrentItem(item);
        ++added;
    }
    if (added > 0) {
        ShowChosen();
        // Cameras were read but the tool also had something to say. The message is added to the
        // label only, not to the item, so it goes when another camera is chosen.
        if (!message.isEmpty()) ShowText(ReadingText() + QLatin1String("\n\n") + message);
    } else {
        ShowText(message.isEmpty() ? QStringLiteral("L'appareil n'a rien donné.") : message);
    }
}

void CCameraDialog::ShowChosen() {
    // With no current item, as after the list is cleared, the label keeps its text, for instance
    // the notice of a search under way.
    if (QListWidgetItem* item = m_cameras->currentItem()) {
        ShowText(item->data(Qt::UserRole).toString());
    }
}

void CCameraDialog::ShowText(const QString& text) {
    m_reading->setText(text);
    // The label's accessible name is a fixed title, so screen readers get the changing text as its
    // description.
    m_reading->setAccessibleDescription(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(m_reading, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Changes only the widgets, not the process. The third button stays enabled throughout, since it
// is the way to stop a reading.
void CCameraDialog::SetReading(bool reading) {
    m_busy->setVisible(reading);
    m_read->setEnabled(!reading);
    m_search->setEnabled(!reading);
    m_cancel->setText(reading ? QStringLiteral("Annuler") : QStringLiteral("Fermer"));
}
