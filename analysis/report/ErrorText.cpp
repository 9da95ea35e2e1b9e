/*
 * Maps an errno value to a fixed French sentence by searching a table built at compile time, and
 * falls back to the number itself for a value the table lacks. It does not call the system's own
 * message function, so the program's locale has no effect and no shared buffer is involved. The
 * result is a new string that the caller owns.
 */
#include "ErrorText.h"

#include <cerrno>

namespace {

// One row of the table: text points at a string literal, which lives as long as the program, so a
// row owns nothing.
struct ErrorName {
    int error;
    const char* text;
};

// The wording of the French system messages, so that the tool says the same
// as the rest of a French system, whatever the locale it runs in.
constexpr ErrorName kErrorTexts[] = {
    {EPERM, "Opération non permise"},
    {ENOENT, "Aucun fichier ou dossier de ce type"},
    {EINTR, "Appel système interrompu"},
    {EIO, "Erreur d'entrée/sortie"},
    {ENXIO, "Aucun périphérique ou adresse"},
    {E2BIG, "Liste d'arguments trop longue"},
    {EBADF, "Mauvais descripteur de fichier"},
    {EAGAIN, "Ressource temporairement non disponible"},
    {ENOMEM, "Impossible d'allouer de la mémoire"},
    {EACCES, "Permission non accordée"},
    {EFAULT, "Mauvaise adresse"},
    {EBUSY, "Périphérique ou ressource occupé"},
    {EEXIST, "Le fichier existe"},
    {ENODEV, "Aucun périphérique de ce type"},
    {ENOTDIR, "N'est pas un dossier"},
    {EISDIR, "Est un dossier"},
    {EINVAL, "Argument invalide"},
    {ENFILE, "Trop de fichiers ouverts dans le système"},
    {EMFILE, "Trop de fichiers ouverts"},
    {ETXTBSY, "Fichier texte occupé"},
    {EFBIG, "Fichier trop volumineux"},
    {ENOSPC, "Aucun espace disponible sur le périphérique"},
    {ESPIPE, "Recherche illégale"},
    {EROFS, "Système de fichiers accessible en lecture seulement"},
    {EPIPE, "Relais brisé (pipe)"},
    {ENAMETOOLONG, "Nom de fichier trop long"},
    {ELOOP, "Trop de niveaux de liens symboliques"},
    {EOVERFLOW, "Valeur trop grande pour le type de données défini"},
    {ENOLCK, "Aucun verrou disponible"},
    {ENOTSUP, "Opération non supportée"},
    {ENOBUFS, "Aucun espace tampon disponible"},
    {ECONNRESET, "Connexion ré-initialisée par le correspondant"},
    {ENOTCONN, "Noeud final de transport n'est pas connecté"},
    {ETIMEDOUT, "Connexion terminée par expiration du délai d'attente"},
    {EHOSTDOWN, "L'hôte est désactivé"},
    {ESTALE, "Panneau d'identification NFS périmé"},
    {EDQUOT, "Quota de disque dépassé"},
    {ENOMEDIUM, "Aucun média trouvé"},
    {EREMOTEIO, "Erreur d'entrée/sortie distante"},
    {EUCLEAN, "La structure a besoin d'un nettoyage"},
    {ENOTBLK, "Périphérique de blocs requis"},
    {EXDEV, "Lien croisé de périphérique invalide"},
    {EMLINK, "Trop de liens"},
    {ENOTTY, "Ioctl() inapproprié pour un périphérique"},
    {EDEADLK, "Blocage d'une ressource évité"},
    {ENOSYS, "Fonction non implantée"},
    {ECANCELED, "Opération annulée"},
    {ENODATA, "Aucune donnée disponible"},
    {EBADMSG, "Message incorrect"},
    {EILSEQ, "Séquence d'octets invalide ou incomplète"},
};

}  // namespace

std::string ErrorText(int error) {
    // Walks the rows in order and returns the first match, so their order would matter only if two
    // names shared a value.
    for (const ErrorName& name : kErrorTexts) {
        if (name.error == error) return name.text;
    }
    // Also reached for 0 and negative values, which no row holds: 0 gives "erreur système n° 0".
    // The result is therefore never empty.
    return "erreur système n° " + std::to_string(error);
}
