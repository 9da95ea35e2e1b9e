#include "CStringTable.h"

#include <QHash>

#include "AfxIds.h"
#include "CFileException.h"

namespace {

// The framework's own texts.
QHash<int, QString> FrameworkStrings() {
    QHash<int, QString> strings{
        {AFX_IDS_IDLEMESSAGE, QStringLiteral("Pour l'aide, appuyez sur F1")},
        {ID_INDICATOR_CAPS, QStringLiteral("MAJ")},
        {ID_INDICATOR_NUM, QStringLiteral("NUM")},
        {ID_INDICATOR_SCRL, QStringLiteral("DEF")},
        {AFX_IDS_OPENFILE, QStringLiteral("Ouvrir")},
        {AFX_IDS_ALLFILTER, QStringLiteral("Tous les fichiers (*.*)")},
        {AFX_IDS_UNTITLED, QStringLiteral("sans nom")},
        {AFX_IDP_FAILED_TO_OPEN_DOC, QStringLiteral("L'ouverture du document a échoué.")},
        {AFX_IDP_FAILED_TO_CREATE_DOC, QStringLiteral("La création d'un document vide a échoué.")},
        {AFX_IDP_FAILED_TO_START_PRINT, QStringLiteral("L'impression n'a pas pu démarrer.")},
        {AFX_IDP_FAILED_TO_LAUNCH_HELP, QStringLiteral("Le démarrage de l'aide a échoué.")},
        {AFX_IDP_INTERNAL_FAILURE, QStringLiteral("Erreur d'application interne.")},
        {AFX_IDP_COMMAND_FAILURE, QStringLiteral("La commande a échoué.")},
        {AFX_IDP_UNREG_DONE,
         QStringLiteral("Les entrées du registre Système ont été supprimées et le fichier INI "
                        "(si besoin est) a été effacé.")},
        {AFX_IDP_NO_DEFAULT_PRINTER,
         QStringLiteral("Aucune imprimante n'est installée. Installez une imprimante avant "
                        "d'imprimer.")},
        {AFX_IDP_PRINTER_NOT_FOUND, QStringLiteral("L'imprimante %1 est introuvable.")},
        {AFX_IDP_NO_FILE_TO_PRINT,
         QStringLiteral("Aucun fichier à imprimer : indiquez-le après /p ou /pt.")},
    };
    const QHash<int, QString> fileErrors{
        {CFileException::fileNotFound, QStringLiteral("Impossible de trouver %1.")},
        {CFileException::badPath, QStringLiteral("%1 contient un chemin non valide.")},
        {CFileException::tooManyOpenFiles, QStringLiteral("Trop de fichiers ouverts.")},
        {CFileException::accessDenied, QStringLiteral("L'accès à %1 a été refusé.")},
        {CFileException::invalidFile,
         QStringLiteral("%1 n'est pas un fichier que l'on peut ouvrir en lecture.")},
        {CFileException::hardIO,
         QStringLiteral("Une erreur matérielle d'entrée-sortie s'est produite lors de l'accès à "
                        "%1.")},
        {CFileException::sharingViolation,
         QStringLiteral("Une violation de partage s'est produite lors de l'accès à %1.")},
        {CFileException::lockViolation,
         QStringLiteral("Une violation de verrouillage s'est produite lors de l'accès à %1.")},
        {CFileException::diskFull, QStringLiteral("Le disque est plein.")},
        {CFileException::endOfFile,
         QStringLiteral("Une lecture a été tentée au-delà de la fin de %1.")},
        {CFileException::isDirectory, QStringLiteral("%1 est un dossier, pas un fichier.")},
        {CFileException::wouldBlock,
         QStringLiteral("%1 ne peut pas être lu maintenant : aucune donnée n'est disponible.")},
    };
    for (auto it = fileErrors.begin(); it != fileErrors.end(); ++it) {
        strings.insert(AFX_IDP_FILE_NONE + it.key(), it.value());
    }
    return strings;
}

QHash<int, QString>& ProgramStrings() {
    static QHash<int, QString> strings;
    return strings;
}

const QHash<int, QString>& DefaultStrings() {
    static const QHash<int, QString> strings = FrameworkStrings();
    return strings;
}

}  // namespace

void CStringTable::Register(const StringTableTemplate& table) {
    for (const StringTemplate& entry : table) {
        if (entry.text != nullptr) ProgramStrings().insert(entry.id, QString::fromUtf8(entry.text));
    }
}

void CStringTable::Reset() {
    ProgramStrings().clear();
}

QString CStringTable::Load(int id) {
    const auto program = ProgramStrings().constFind(id);
    if (program != ProgramStrings().constEnd()) return *program;
    return DefaultStrings().value(id);
}

bool CStringTable::Has(int id) {
    return ProgramStrings().contains(id) || DefaultStrings().contains(id);
}

QString CStringTable::GetSubString(const QString& text, int index) {
    const QStringList fields = text.split(QLatin1Char('\n'));
    return index >= 0 && index < fields.size() ? fields.at(index) : QString();
}
