/*
 * Talks to cameras through libgphoto2: lists the connected ones, and reads one camera's identity,
 * a count it keeps and the newest photo on its card. ReadCamera sets up port and driver, opens the
 * session, asks for text settings, walks the card and hands the newest file to ReportPhoto. An
 * error that ends the reading is sorted by code, library messages and silence since the last
 * answer, then worded in French. Library functions are reached through Gphoto(), so `loaded` must
 * be tested before the first call. CameraWatchdog stands apart, with its own thread that calls
 * back when Touch() stays away too long.
 */
#include "CameraAccess.h"

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "CameraPhotoSource.h"
#include "GphotoLibrary.h"
#include "PhotoFileReport.h"

namespace {

// A card is walked at most this deep and this wide: a camera that lists
// folders inside themselves, or objects without end, is not followed forever.
constexpr int kDeepestFolder = 8;
// Files of any name and sub-folders count together over the whole walk, not per folder: 150000
// files in one folder leave room for 50000 more objects.
constexpr std::size_t kMostObjects = 200000;

// The messages libgphoto2 reports through the context, kept for the fault.
struct Context {
    GPContext* context = Gphoto().gp_context_new();
    std::vector<std::string> messages;

    Context() {
        // The library keeps this object's address for its callbacks, so the object must not move
        // while the context lives; hence the deleted copies.
        Gphoto().gp_context_set_error_func(context, &Context::Keep, this);
        Gphoto().gp_context_set_message_func(context, &Context::Keep, this);
    }
    ~Context() { Gphoto().gp_context_unref(context); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static void Keep(GPContext*, const char* text, void* data) {
        auto* self = static_cast<Context*>(data);
        // The first 32 messages are kept and later ones dropped, which bounds the memory however
        // much the library reports.
        if (text != nullptr && self->messages.size() < 32) self->messages.emplace_back(text);
    }
};

bool IsUsbPort(const std::string& port) {
    // Searching from position 0 only makes this a prefix test: "usb:001,004" passes, a port that
    // begins with "ptpip:" does not.
    return port.rfind("usb:", 0) == 0 || port == "usb";
}

bool Contains(const std::vector<std::string>& messages, std::string_view text) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
        return message.find(text) != std::string::npos;
    });
}

// Empty when the setting is missing, is not a text or has no value, so callers cannot tell these
// apart. The value points into the widget and has to be copied before the widget is freed.
std::string TextWidget(Camera* camera, GPContext* context, const char* name) {
    CameraWidget* widget = nullptr;
    if (Gphoto().gp_camera_get_single_config(camera, name, &widget, context) < GP_OK) return {};
    std::string text;
    CameraWidgetType type;
    if (Gphoto().gp_widget_get_type(widget, &type) == GP_OK && type == GP_WIDGET_TEXT) {
        const char* value = nullptr;
        if (Gphoto().gp_widget_get_value(widget, &value) == GP_OK && value != nullptr) text = value;
    }
    Gphoto().gp_widget_free(widget);
    return text;
}

// A photo on the card, as listed.
struct CardFile {
    std::string folder;
    std::string name;
    // Stays 0 when the camera gives no time, which ranks the file behind those with a later date.
    std::time_t taken = 0;
    std::uint64_t size = 0;
};

bool IsPhotoName(std::string_view name) {
    // Only what follows the last dot counts: "A.B.NEF" gives "nef", and a name without a dot is
    // refused.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(name.substr(dot + 1));
    // Folds only A to Z, by hand, so the result does not depend on the process's locale.
    for (char& c : extension) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    static constexpr std::string_view kExtensions[] = {"jpg", "jpeg", "nef",  "nrw", "pef", "cr2",
                                                       "cr3", "dng",  "arw",  "sr2", "orf", "rw2",
                                                       "raf", "heic", "heif", "hif"};
    return std::find(std::begin(kExtensions), std::end(kExtensions), extension) !=
           std::end(kExtensions);
}

// The card's photos under `folder`, depth first; the libgphoto2 error when a
// listing failed.
int ListPhotos(Camera* camera, GPContext* context, const std::string& folder, int depth,
               std::vector<CardFile>& files, std::size_t& objects,
               const std::function<void()>& progress) {
    // One list serves for the files and then for the sub-folders. `files` and `objects` are shared
    // by the whole recursion, so photos found before an error remain in `files` even though the
    // error is returned.
    CameraList* list = nullptr;
    Gphoto().gp_list_new(&list);
    int result = Gphoto().gp_camera_folder_list_files(camera, folder.c_str(), list, context);
    if (result >= GP_OK) {
        if (progress) progress();
        const int count = Gphoto().gp_list_count(list);
        for (int i = 0; i < count && objects < kMostObjects; ++i, ++objects) {
            const char* name = nullptr;
            Gphoto().gp_list_get_name(list, i, &name);
            // Skipped entries still use up the limit, since `continue` runs both increments of the
            // loop.
            if (name == nullptr || !IsPhotoName(name)) continue;
            CameraFileInfo info{};
            CardFile file{folder, name, 0, 0};
            // Failing to get a file's details does not end the walk: the photo is kept with time 0
            // and size 0.
            if (Gphoto().gp_camera_file_get_info(camera, folder.c_str(), name, &info, context) >=
                GP_OK) {
                // The flags in `fields` tell which details the camera really filled in; the others
                // keep their zero.
                if (info.file.fields & GP_FILE_INFO_MTIME) file.taken = info.file.mtime;
                if (info.file.fields & GP_FILE_INFO_SIZE) file.size = info.file.size;
            }
            files.push_back(std::move(file));
        }
    }
    // Emptied before its second use, or the folder names would be appended to the file names and
    // those would be walked as folders.
    Gphoto().gp_list_reset(list);
    // The root has depth 0, so files are listed down to depth 8, but folders inside a folder of
    // depth 8 are not looked for.
    if (result >= GP_OK && depth < kDeepestFolder && objects < kMostObjects) {
        result = Gphoto().gp_camera_folder_list_folders(camera, folder.c_str(), list, context);
        if (result >= GP_OK) {
            if (progress) progress();
            std::vector<std::string> folders;
            for (int i = 0, count = Gphoto().gp_list_count(list); i < count; ++i) {
                const char* name = nullptr;
                Gphoto().gp_list_get_name(list, i, &name);
                if (name != nullptr) folders.emplace_back(name);
            }
            for (const std::string& name : folders) {
                if (objects >= kMostObjects) break;
                // The root already ends in a slash: "/" and "DCIM" give "/DCIM", and below it
                // "/DCIM" and "100" give "/DCIM/100".
                const std::string path = folder == "/" ? "/" + name : folder + "/" + name;
                // The increment counts the sub-folder itself before its contents, so even a chain
                // of empty folders reaches the limit. The first error ends the walk at every level
                // above.
                result = ListPhotos(camera, context, path, depth + 1, files, ++objects, progress);
                if (result < GP_OK) break;
            }
        }
    }
    Gphoto().gp_list_free(list);
    return result;
}

// When the last answer came: a step that failed after libgphoto2's own
// wait for a reply (about two and a half seconds over PTP/IP) failed for
// want of one.
class AnswerClock {
public:
    void Answered() { m_last = std::chrono::steady_clock::now(); }
    // The steady clock keeps this right when the system's time is changed during a reading.
    bool Slow() const { return std::chrono::steady_clock::now() - m_last >= kSilence; }

private:
    // Set below the library's own wait: a step failing after 2.5 seconds counts as slow, one
    // refused after 0.1 second does not.
    static constexpr std::chrono::milliseconds kSilence{2000};
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

// For failures before a session is open: the reading holds nothing but the port.
CameraOutcome Failed(CameraFault fault, const std::string& port) {
    CameraOutcome outcome;
    outcome.fault = fault;
    outcome.message = FaultMessage(fault, port);
    outcome.reading.port = port;
    return outcome;
}

}  // namespace

bool CameraLibraryLoaded() {
    return Gphoto().loaded;
}

std::vector<DetectedCamera> DetectCameras() {
    // An empty list can mean a missing library, a failed detection or no camera;
    // CameraLibraryLoaded() tells the first case apart.
    if (!Gphoto().loaded) return {};
    Context context;
    std::vector<DetectedCamera> cameras;
    CameraList* list = nullptr;
    Gphoto().gp_list_new(&list);
    if (Gphoto().gp_camera_autodetect(list, context.context) >= GP_OK) {
        for (int i = 0, count = Gphoto().gp_list_count(list); i < count; ++i) {
            const char* name = nullptr;
            const char* port = nullptr;
            Gphoto().gp_list_get_name(list, i, &name);
            Gphoto().gp_list_get_value(list, i, &port);
            if (name != nullptr && port != nullptr) cameras.push_back({name, port});
        }
    }
    Gphoto().gp_list_free(list);
    return cameras;
}

// The evidence is tried in order: permission messages, telling error codes, silence, then whether
// the session was open. GP_ERROR_IO, for instance, gives NotResponding when slow, otherwise
// NoCamera before opening and Disconnected after it.
CameraFault FaultOfError(int gphotoError, const std::vector<std::string>& messages, bool usb,
                         bool opened, bool slow) {
    // libgphoto2's USB port says "Could not open USB device (%s)." with
    // libusb's words for the error: "Access denied (insufficient
    // permissions)" (LIBUSB_ERROR_ACCESS).
    if (usb && (Contains(messages, "Access denied") || Contains(messages, "LIBUSB_ERROR_ACCESS") ||
                Contains(messages, "Permission denied"))) {
        return CameraFault::PermissionDenied;
    }
    // A code with its own case decides however long the step took; the remaining codes fall
    // through to the tests of silence and session below.
    switch (gphotoError) {
        case GP_ERROR_IO_USB_CLAIM:
        case GP_ERROR_CAMERA_BUSY:
            return CameraFault::HeldByAnother;
        case GP_ERROR_UNKNOWN_PORT:
            return CameraFault::BadPort;
        case GP_ERROR_MODEL_NOT_FOUND:
        case GP_ERROR_IO_USB_FIND:
            return CameraFault::NoCamera;
        case GP_ERROR_NOT_SUPPORTED:
            // Once the session is open, this code is taken to come from reading part of a file;
            // before that, it means the connection itself was turned down.
            return opened ? CameraFault::NoPartialRead : CameraFault::Refused;
        case GP_ERROR_CORRUPTED_DATA:
        case GP_ERROR_BAD_PARAMETERS:
        case GP_ERROR_NO_MEMORY:
            return CameraFault::Nonsense;
        case GP_ERROR_TIMEOUT:
            return CameraFault::NotResponding;
        default:
            break;
    }
    if (slow) return CameraFault::NotResponding;  // it waited for a reply in vain
    if (!opened) {
        // Nothing at the port's address: no camera there. A camera that
        // answered the connection with a refusal refuses PTP.
        if (gphotoError == GP_ERROR_IO || gphotoError == GP_ERROR_IO_INIT ||
            gphotoError == GP_ERROR_IO_READ) {
            return CameraFault::NoCamera;
        }
        return CameraFault::Refused;
    }
    return CameraFault::Disconnected;
}

std::string FaultMessage(CameraFault fault, const std::string& port) {
    // Carries its own leading space, so each sentence reads well with or without a port:
    // "l'appareil est occupé" or "l'appareil (usb:001,004) est occupé".
    const std::string at = port.empty() ? std::string() : " (" + port + ")";
    switch (fault) {
        case CameraFault::None:
            return {};
        case CameraFault::NoCamera:
            return port.empty()
                       ? "aucun appareil photo trouvé sur les ports USB : branchez-le, allumez-le "
                         "et choisissez le mode PTP (ou « PC ») dans son menu USB ; pour son "
                         "Wi-Fi, donnez son adresse (ptpip:ADRESSE)."
                       : "aucun appareil photo ne répond" + at +
                             " : vérifiez qu'il est allumé, branché ou connecté au même réseau.";
        case CameraFault::HeldByAnother:
            return "l'appareil" + at +
                   " est occupé par un autre programme. Sous Debian, c'est souvent le "
                   "gestionnaire d'appareils photo du bureau (gvfs-gphoto2-volume-monitor, "
                   "qui monte l'appareil dans le gestionnaire de fichiers) : démontez-le avec "
                   "« gio mount -s gphoto2 » ou son bouton d'éjection, fermez tout autre "
                   "programme photo (gphoto2, Shotwell, darktable...), puis réessayez.";
        case CameraFault::PermissionDenied:
            return "accès refusé au périphérique USB de l'appareil" + at +
                   " : les règles udev de libgphoto2 (/lib/udev/rules.d/60-libgphoto2-6.rules, "
                   "paquet libgphoto2-6) donnent l'accès à l'utilisateur de la session et au "
                   "groupe plugdev ; ajoutez-vous à ce groupe (« adduser $USER plugdev »), "
                   "reconnectez-vous et rebranchez l'appareil.";
        case CameraFault::Refused:
            return "l'appareil" + at +
                   " refuse la connexion PTP : il est dans un mode qui ne la permet pas "
                   "(stockage de masse, recharge, lecture des photos), ou son Wi-Fi est déjà "
                   "relié à un autre appareil (téléphone, ordinateur) ; choisissez le mode PTP "
                   "(ou « PC », « connexion ordinateur ») dans son menu, fermez l'autre "
                   "connexion, puis réessayez.";
        case CameraFault::Disconnected:
            return "la lecture de l'appareil" + at +
                   " s'est interrompue : il s'est déconnecté, ou a envoyé une réponse "
                   "incohérente (une longueur qu'il n'envoie pas, une liste sans fin). "
                   "Rebranchez-le (ou reconnectez son Wi-Fi) et réessayez.";
        case CameraFault::NotResponding:
            return "l'appareil" + at +
                   " ne répond pas (une réponse attendue n'est jamais venue) : lecture "
                   "abandonnée. Éteignez-le et rallumez-le, puis réessayez.";
        case CameraFault::Nonsense:
            return "l'appareil" + at + " a envoyé des réponses incohérentes : lecture abandonnée.";
        case CameraFault::NoPartialRead:
            return "l'appareil" + at +
                   " ne sait pas envoyer une partie d'un fichier : sa dernière photo n'est pas "
                   "lue (elle ne serait pas copiée en entier).";
        case CameraFault::NoLibrary:
            return "libgphoto2, qui lit les appareils photo, est introuvable (" +
                   std::string(kGphotoLibraryName) +
                   ") : installez le paquet libgphoto2-6 (« apt install libgphoto2-6 »).";
        case CameraFault::BadPort:
            return "port inconnu" + at +
                   " : donnez un port de libgphoto2, comme usb:001,004 ou ptpip:192.168.1.1.";
    }
    // Reached only by a value that matches no case. As the switch has no default, compilers can
    // warn when a fault is added without a message.
    return {};
}

// `watch` may be empty; otherwise it is called after the connection, after the settings and after
// each folder listing, and it is passed on to the photo source. The camera object is freed on
// every path that creates it.
CameraOutcome ReadCamera(const std::string& port, const std::function<void()>& watch) {
    AnswerClock clock;
    // Holds references to `clock` and `watch`, so nothing may keep it beyond this call.
    const std::function<void()> progress = [&clock, &watch] {
        clock.Answered();
        if (watch) watch();
    };
    // Has to come before `Context`, whose constructor already calls into the library.
    if (!Gphoto().loaded) return Failed(CameraFault::NoLibrary, port);
    Context context;
    Camera* camera = nullptr;
    Gphoto().gp_camera_new(&camera);
    const bool usb = IsUsbPort(port);

    // The port and the driver: PTP for any camera on the port.
    GPPortInfoList* ports = nullptr;
    CameraAbilitiesList* drivers = nullptr;
    Gphoto().gp_port_info_list_new(&ports);
    Gphoto().gp_port_info_list_load(ports);
    Gphoto().gp_abilities_list_new(&drivers);
    Gphoto().gp_abilities_list_load(drivers, context.context);
    const int portIndex = Gphoto().gp_port_info_list_lookup_path(ports, port.c_str());
    // A network port takes the PTP/IP driver by its name. For USB the name stays null until the
    // detection below finds a camera on exactly this port.
    const char* driverName = usb ? nullptr : "PTP/IP Camera";
    int result = portIndex;
    if (portIndex >= GP_OK) {
        GPPortInfo info;
        Gphoto().gp_port_info_list_get_info(ports, portIndex, &info);
        result = Gphoto().gp_camera_set_port_info(camera, info);
        if (usb) {
            // The driver of the model detected on that port.
            CameraList* list = nullptr;
            Gphoto().gp_list_new(&list);
            Gphoto().gp_abilities_list_detect(drivers, ports, list, context.context);
            for (int i = 0, count = Gphoto().gp_list_count(list); i < count; ++i) {
                const char* name = nullptr;
                const char* at = nullptr;
                Gphoto().gp_list_get_name(list, i, &name);
                Gphoto().gp_list_get_value(list, i, &at);
                if (at != nullptr && port == at) {
                    // `name` belongs to the list freed just below, while `driverName` is used
                    // after that, so the text is copied into a string that outlives the block.
                    // Being per thread, it is not shared by two readings running at once.
                    static thread_local std::string found;
                    found = name;
                    driverName = found.c_str();
                    break;
                }
            }
            Gphoto().gp_list_free(list);
        }
        // No camera was detected on this USB port; FaultOfError turns the code into NoCamera.
        if (result >= GP_OK && driverName == nullptr) result = GP_ERROR_MODEL_NOT_FOUND;
        if (result >= GP_OK) {
            const int driver = Gphoto().gp_abilities_list_lookup_model(drivers, driverName);
            CameraAbilities abilities;
            // A negative index is itself the error code, and is passed on as the result.
            result = driver < GP_OK
                         ? driver
                         : Gphoto().gp_abilities_list_get_abilities(drivers, driver, &abilities);
            if (result >= GP_OK) result = Gphoto().gp_camera_set_abilities(camera, abilities);
        }
    } else {
        result = GP_ERROR_UNKNOWN_PORT;
    }
    // Both lists are freed here whatever the result, so the exits further down need not care about
    // them.
    Gphoto().gp_abilities_list_free(drivers);
    Gphoto().gp_port_info_list_free(ports);
    if (result >= GP_OK) result = Gphoto().gp_camera_init(camera, context.context);
    if (result < GP_OK) {
        const CameraFault fault = FaultOfError(result, context.messages, usb, false, clock.Slow());
        // No gp_camera_exit on this path: the session did not open, so there is only the object to
        // release.
        Gphoto().gp_camera_free(camera);
        return Failed(fault, port);
    }
    if (progress) progress();

    CameraOutcome outcome;
    CameraReading& reading = outcome.reading;
    reading.port = port;
    // A setting the camera does not offer leaves its field empty and does not fail the reading.
    reading.make = TextWidget(camera, context.context, "manufacturer");
    reading.model = TextWidget(camera, context.context, "cameramodel");
    reading.serialNumber = TextWidget(camera, context.context, "serialnumber");
    if (const CameraProperty* property = CameraPropertyOf(reading.make)) {
        char name[8];
        // The property is asked for by its code in four hexadecimal digits: 0xd0a5 becomes "d0a5".
        // PTP codes have 16 bits, so the digits and the final NUL fit in the buffer.
        std::snprintf(name, sizeof name, "%04x", unsigned(property->code));
        if (const auto count =
                PropertyCount(TextWidget(camera, context.context, name), property->value)) {
            // Property and count are set together or not at all, so a count never stands without
            // the property it came from.
            reading.property = property;
            reading.propertyCount = count;
        }
    }
    if (progress) progress();

    std::vector<CardFile> files;
    std::size_t objects = 0;
    result = ListPhotos(camera, context.context, "/", 0, files, objects, progress);
    // A card without photos is no error: the photo fields are left as they were constructed.
    if (result >= GP_OK && !files.empty()) {
        // The newest by capture date; of two taken in the same second, the
        // later name (the camera's numbering).
        const auto newest = std::max_element(files.begin(), files.end(), [](auto& a, auto& b) {
            // Folders compare before names, so at equal times "/DCIM/101/A0001.JPG" wins over
            // "/DCIM/100/A9999.JPG". When the camera gives no times at all, this order alone
            // decides.
            return a.taken != b.taken ? a.taken < b.taken
                                      : std::tie(a.folder, a.name) < std::tie(b.folder, b.name);
        });
        // Uses the open camera and context, so it is confined to this block and gone before the
        // session is closed.
        CameraPhotoSource source(camera, context.context, newest->folder, newest->name,
                                 newest->size, progress);
        PhotoFileReport photo = ReportPhoto(source, 0);
        // An unreadable photo is the camera's fault only if the library also reported an error;
        // without one, the report is kept as the photo's own result.
        if (photo.outcome == PhotoFileReport::Outcome::Unreadable && source.GphotoError() != 0) {
            result = source.GphotoError();
        } else {
            reading.newestPhotoPath = newest->folder + "/" + newest->name;
            reading.newestPhoto = std::move(photo);
        }
    }
    if (result < GP_OK) {
        // Whatever was read before the failure, such as model and serial number, stays in the
        // outcome beside the fault.
        outcome.fault = FaultOfError(result, context.messages, usb, true, clock.Slow());
        outcome.message = FaultMessage(outcome.fault, port);
    }
    // Comes after the fault is worked out, so messages and delays from closing cannot influence
    // it.
    Gphoto().gp_camera_exit(camera, context.context);  // closes the session
    Gphoto().gp_camera_free(camera);
    return outcome;
}

// Shared by the owner and the watching thread: `mutex` guards `last` and `ending`, while `thread`
// is touched by the owner alone.
struct CameraWatchdog::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool ending = false;
    std::thread thread;
};

CameraWatchdog::CameraWatchdog(std::chrono::milliseconds quiet, std::function<void()> expired)
    : m_state(new State) {
    // The thread captures the state pointer rather than the watchdog, and the destructor joins it
    // before deleting that state.
    m_state->thread = std::thread([state = m_state, quiet, expired = std::move(expired)] {
        std::unique_lock lock(state->mutex);
        while (!state->ending) {
            const auto deadline = state->last + quiet;
            // Touch() does not wake this wait; the time is checked again at the old deadline
            // instead. With a quiet time of 10 seconds and a touch at 7, the thread wakes at 10,
            // finds 17 not reached and waits on.
            if (state->changed.wait_until(lock, deadline) == std::cv_status::timeout &&
                !state->ending && std::chrono::steady_clock::now() >= state->last + quiet) {
                // Runs on the watching thread with the mutex held, so the callback must neither
                // call Touch() nor destroy the watchdog. It is called at most once, as the thread
                // then ends.
                expired();
                return;
            }
        }
    });
}

CameraWatchdog::~CameraWatchdog() {
    {
        std::lock_guard lock(m_state->mutex);
        // Set under the mutex so that the thread cannot miss it between testing `ending` and
        // starting to wait.
        m_state->ending = true;
    }
    m_state->changed.notify_all();
    // Also waits for a callback under way; the state may be deleted only once the thread has left
    // it.
    m_state->thread.join();
    delete m_state;
}

void CameraWatchdog::Touch() {
    // Waits while the callback runs, since that holds the same mutex.
    std::lock_guard lock(m_state->mutex);
    m_state->last = std::chrono::steady_clock::now();
}
