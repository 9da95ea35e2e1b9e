/*
 * Looks up texts by id in two layers: the table registered by the program, then the built-in
 * English texts. Register fills the first layer and Reset empties it, while the second is built
 * once on first use and stays unchanged. Built-in texts are translated when they are loaded,
 * whereas registered ones are returned as given. An id found in neither layer gives an empty text.
 */
#include "CStringTable.h"

#include <QCoreApplication>
#include <QHash>

#include "AfxIds.h"
#include "CFileException.h"

namespace {

// The framework's own texts, in English as written here; the program's
// translation (context "CStringTable") gives them in its language.
QHash<int, const char*> FrameworkStrings() {
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it in English.
    // Its context must stay the one that Load passes to translate, or the translation is not
    // found.
    QHash<int, const char*> strings{
        {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("CStringTable", "For Help, press F1")},
        {ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("CStringTable", "CAP")},
        {ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("CStringTable", "NUM")},
        {ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("CStringTable", "SCRL")},
        {AFX_IDS_OPENFILE, QT_TRANSLATE_NOOP("CStringTable", "Open")},
        {AFX_IDS_ALLFILTER, QT_TRANSLATE_NOOP("CStringTable", "All Files (*.*)")},
        {AFX_IDS_UNTITLED, QT_TRANSLATE_NOOP("CStringTable", "Untitled")},
        {AFX_IDP_FAILED_TO_OPEN_DOC, QT_TRANSLATE_NOOP("CStringTable", "Failed to open document.")},
        {AFX_IDP_FAILED_TO_CREATE_DOC,
         QT_TRANSLATE_NOOP("CStringTable", "Failed to create empty document.")},
        {AFX_IDP_FAILED_TO_START_PRINT,
         QT_TRANSLATE_NOOP("CStringTable", "Failed to start printing.")},
        {AFX_IDP_FAILED_TO_LAUNCH_HELP,
         QT_TRANSLATE_NOOP("CStringTable", "Failed to launch help.")},
        {AFX_IDP_INTERNAL_FAILURE,
         QT_TRANSLATE_NOOP("CStringTable", "Internal application error.")},
        {AFX_IDP_COMMAND_FAILURE, QT_TRANSLATE_NOOP("CStringTable", "Command failed.")},
        {AFX_IDP_UNREG_DONE,
         QT_TRANSLATE_NOOP("CStringTable",
                           "System registry entries have been removed and the INI file (if any) "
                           "was deleted.")},
        {AFX_IDP_NO_DEFAULT_PRINTER,
         QT_TRANSLATE_NOOP("CStringTable",
                           "No printers are installed. Install a printer before printing.")},
        {AFX_IDP_PRINTER_NOT_FOUND,
         QT_TRANSLATE_NOOP("CStringTable", "The printer %1 cannot be found.")},
        {AFX_IDP_NO_FILE_TO_PRINT,
         QT_TRANSLATE_NOOP("CStringTable", "No file to print: give it after /p or /pt.")},
    };
    // These are keyed by the exception's cause, not by string id. The "%1" is left in place, since
    // Load substitutes nothing: the caller has to put the file name in.
    const QHash<int, const char*> fileErrors{
        {CFileException::fileNotFound, QT_TRANSLATE_NOOP("CStringTable", "%1 was not found.")},
        {CFileException::badPath,
         QT_TRANSLATE_NOOP("CStringTable", "%1 contains an invalid path.")},
        {CFileException::tooManyOpenFiles,
         QT_TRANSLATE_NOOP("CStringTable", "Too many open files.")},
        {CFileException::accessDenied,
         QT_TRANSLATE_NOOP("CStringTable", "Access to %1 was denied.")},
        {CFileException::invalidFile,
         QT_TRANSLATE_NOOP("CStringTable", "%1 is not a file that can be opened for reading.")},
        {CFileException::hardIO,
         QT_TRANSLATE_NOOP("CStringTable",
                           "A hardware I/O error was reported while accessing %1.")},
        {CFileException::sharingViolation,
         QT_TRANSLATE_NOOP("CStringTable", "A sharing violation occurred while accessing %1.")},
        {CFileException::lockViolation,
         QT_TRANSLATE_NOOP("CStringTable", "A locking violation occurred while accessing %1.")},
        {CFileException::diskFull, QT_TRANSLATE_NOOP("CStringTable", "The disk is full.")},
        {CFileException::endOfFile,
         QT_TRANSLATE_NOOP("CStringTable", "An attempt was made to read past the end of %1.")},
        {CFileException::isDirectory,
         QT_TRANSLATE_NOOP("CStringTable", "%1 is a folder, not a file.")},
        {CFileException::wouldBlock,
         QT_TRANSLATE_NOOP("CStringTable", "%1 cannot be read now: no data is available.")},
    };
    for (auto it = fileErrors.begin(); it != fileErrors.end(); ++it) {
        // A cause becomes a string id by its offset from AFX_IDP_FILE_NONE, so cause 3 is stored
        // under AFX_IDP_FILE_NONE + 3. Insert replaces an existing key, so the resulting ids must
        // not meet those listed above.
        strings.insert(AFX_IDP_FILE_NONE + it.key(), it.value());
    }
    return strings;
}

QHash<int, QString>& ProgramStrings() {
    // Created at the first call, so a registration made during static initialisation already finds
    // it ready. Access is not locked: registering must not overlap with loading on another thread.
    static QHash<int, QString> strings;
    return strings;
}

const QHash<int, const char*>& DefaultStrings() {
    static const QHash<int, const char*> strings = FrameworkStrings();
    return strings;
}

}  // namespace

void CStringTable::Register(const StringTableTemplate& table) {
    for (const StringTemplate& entry : table) {
        // An entry without text is skipped, so its id keeps the text it had before, be it
        // registered earlier or built in. An empty but non-null text is stored and hides the
        // built-in one.
        if (entry.text != nullptr) ProgramStrings().insert(entry.id, QString::fromUtf8(entry.text));
    }
}

void CStringTable::Reset() {
    ProgramStrings().clear();
}

QString CStringTable::Load(int id) {
    const auto program = ProgramStrings().constFind(id);
    if (program != ProgramStrings().constEnd()) return *program;
    // For an unknown id the hash gives a null pointer, which the next line turns into an empty
    // text.
    const char* text = DefaultStrings().value(id);
    // Translating at each call rather than when the table is built lets a translator installed
    // later take effect from the next load.
    return text != nullptr ? QCoreApplication::translate("CStringTable", text) : QString();
}

bool CStringTable::Has(int id) {
    // True also for an id registered with an empty text, which Load alone cannot tell from an
    // unknown one.
    return ProgramStrings().contains(id) || DefaultStrings().contains(id);
}

QString CStringTable::GetSubString(const QString& text, int index) {
    // Empty fields are kept, so positions do not shift: in "a\n\nb", index 1 is empty and index 2
    // is "b". A text without a line break is wholly field 0, and an index out of range gives an
    // empty text.
    const QStringList fields = text.split(QLatin1Char('\n'));
    return index >= 0 && index < fields.size() ? fields.at(index) : QString();
}
