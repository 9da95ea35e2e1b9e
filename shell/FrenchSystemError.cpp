/*
 * Turns an errno value into a fixed French text through a switch, whatever the locale. A value
 * without a case keeps its number: ENOENT, 2 on Linux, gives "erreur système 2".
 */
#include "FrenchSystemError.h"

#include <cerrno>

std::string FrenchSystemError::Text(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
            return "Aucun espace disponible sur le périphérique";
        case EDQUOT:
            return "Quota de disque dépassé";
        case EFBIG:
            return "Fichier trop volumineux";
        case EIO:
            return "Erreur d'entrée/sortie";
        case EPIPE:
            return "Tube brisé";
        // On Linux EWOULDBLOCK has the same value, so it is covered here and a case of its own
        // would not compile.
        case EAGAIN:
            return "Ressource temporairement non disponible";
        case EBADF:
            return "Mauvais descripteur de fichier";
        case EACCES:
            return "Permission non accordée";
        case EPERM:
            return "Opération non permise";
        case EROFS:
            return "Système de fichiers accessible en lecture seulement";
        case EINVAL:
            return "Argument invalide";
        case ENOMEM:
            return "Mémoire insuffisante";
        default:
            return "erreur système " + std::to_string(errorNumber);
    }
}
