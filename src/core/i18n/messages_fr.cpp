// The French message catalogue.

#include "core/i18n/catalogues.hpp"

namespace velmora::i18n::catalogues {

constexpr Catalogue FR{{
    {"language.label", "Langue"},
    {"tab.discovery", "Recherche"},
    {"tab.project", "Projet"},
    {"project.label", "Projet :"},
    {"project.none", "— aucun —"},
    {"project.rename", "Renommer le projet"},
    {"project.newPlaceholder", "Nouveau projet"},
    {"project.newLabel", "Nom du nouveau projet"},
    {"project.create", "Créer"},
    {"project.delete", "Supprimer le projet"},
    {"project.deleteConfirm", "Vraiment supprimer ?"},
    {"project.devices", "Appareils ({count})"},
    {"project.refresh", "Actualiser l’état"},
    {"project.noDevices",
     "Aucun appareil dans ce projet pour l’instant. Analysez le réseau dans l’onglet « "
     "Recherche » et ajoutez des appareils — ils seront alors enregistrés durablement."},
    {"project.noProject",
     "Aucun projet sélectionné. Créez-en un : seul un projet enregistre durablement les "
     "appareils, les pièces et les noms."},
    {"rooms.label", "Pièces :"},
    {"rooms.remove", "Retirer la pièce"},
    {"rooms.addPlaceholder", "Ajouter une pièce"},
    {"rooms.addLabel", "Nouvelle pièce"},
    {"categories.label", "Catégories :"},
    {"categories.remove", "Retirer la catégorie"},
    {"categories.addPlaceholder", "Ajouter une catégorie"},
    {"categories.addLabel", "Nouvelle catégorie"},
    {"scan.rangeLabel", "Plage d’analyse"},
    {"scan.start", "Rechercher des appareils"},
    {"scan.running", "Recherche en cours …"},
    {"scan.presets", "Vos réseaux :"},
    {"scan.presetBlocked", "Non analysable : {reason}"},
    {"scan.noNetworks", "Aucun réseau local trouvé — saisissez une plage manuellement."},
    {"scan.reasonNoHosts", "aucune adresse d’appareil"},
    {"scan.reasonTooLarge", "trop grand"},
    {"range.empty", "Indiquez une plage, p. ex. 192.168.1.0/24"},
    {"range.invalid", "Plage non valide. Exemple : 192.168.1.0/24"},
    {"range.noHosts",
     "Un /{prefix} ne contient aucune adresse d’appareil — il n’y a rien à trouver ici."},
    {"range.tooLarge",
     "Plage trop grande ({hosts} adresses, {max} autorisées). Choisissez-en une plus petite, "
     "p. ex. /24."},
    {"range.notPrivate",
     "Réseaux privés uniquement : 10.x, 172.16–31.x, 192.168.x ou 100.64–127.x."},
    {"group.by", "Grouper par :"},
    {"group.room", "Pièce"},
    {"group.category", "Catégorie"},
    {"group.none", "sans regroupement"},
    {"group.unassignedRoom", "Sans pièce"},
    {"group.unassignedCategory", "Sans catégorie"},
    {"device.channel", "Canal {number}"},
    {"device.generation", "Gén. {generation}"},
    {"device.protected", "Protégé par mot de passe"},
    {"device.on", "Allumé"},
    {"device.off", "Éteint"},
    {"device.turnOn", "Allumer"},
    {"device.turnOff", "Éteindre"},
    {"device.toggle", "Basculer"},
    {"device.coverNumber", "Volet {number}"},
    {"device.lightNumber", "Lumière {number}"},
    {"device.meterNumber", "Compteur {number}"},
    {"device.power", "{value}\u00a0W"},
    {"device.percent", "{value}\u00a0%"},
    {"format.decimalSeparator", ","},
    {"format.groupSeparator", "\u202f"},
    {"cover.open", "Ouvrir"},
    {"cover.stop", "Arrêter"},
    {"cover.close", "Fermer"},
    {"cover.stateOpen", "Ouvert"},
    {"cover.stateClosed", "Fermé"},
    {"cover.stateOpening", "Ouverture en cours"},
    {"cover.stateClosing", "Fermeture en cours"},
    {"cover.stateStopped", "Arrêté"},
    {"cover.stateCalibrating", "Étalonnage en cours"},
    {"cover.position", "Position"},
    {"light.brightness", "Luminosité"},
    {"meter.power", "Puissance"},
    {"meter.phase", "Phase {phase}"},
    {"meter.total", "Total"},
    {"device.loading", "Lecture de l’état …"},
    {"device.retry", "Réessayer"},
    {"device.unsupported", "Détecté, non pilotable"},
    {"device.unsupportedWith", "Détecté, non pilotable ({kinds})"},
    {"device.vendor", "Fabricant"},
    {"device.add", "Ajouter au projet"},
    {"device.added", "Dans le projet"},
    {"device.remove", "Retirer"},
    {"signIn.open", "Se connecter"},
    {"signIn.label", "Se connecter à {device}"},
    {"signIn.user", "Nom d’utilisateur"},
    {"signIn.password", "Mot de passe"},
    {"signIn.remember", "Mémoriser sur cet ordinateur"},
    {"signIn.submit", "Se connecter"},
    {"signIn.busy", "Connexion en cours …"},
    {"signIn.cancel", "Annuler"},
    {"signIn.forget", "Oublier le mot de passe"},
    {"signIn.notStored",
     "Le mot de passe n’a pas pu être enregistré sur cet ordinateur ; il est conservé jusqu’à la "
     "fermeture du programme."},
    {"signIn.badUser", "Le nom d’utilisateur ne doit être ni vide ni contenir de deux-points."},
    {"signIn.emptyPassword", "Veuillez saisir le mot de passe."},
    {"discovery.noProject",
     "Aucun projet actif — créez-en un dans l’onglet « Projet », puis les appareils trouvés "
     "pourront être ajoutés."},
    {"assignment.namePlaceholder", "Nom personnalisé"},
    {"assignment.nameLabel", "Nom pour {device}"},
    {"assignment.category", "— Catégorie —"},
    {"assignment.categoryLabel", "Catégorie pour {device}"},
    {"assignment.room", "— Pièce —"},
    {"assignment.roomLabel", "Pièce pour {device}"},
    {"error.unreachable", "Appareil injoignable."},
    {"error.locked", "Protégé par mot de passe — connectez-vous pour le lire et le commuter."},
    {"error.wrongPassword", "L’appareil n’a pas accepté le mot de passe."},
    {"error.authUnsupported", "L’appareil demande une méthode de connexion non prise en charge."},
    {"error.basicRefused",
     "L’appareil demande désormais le mot de passe sans protection, alors qu’il l’acceptait "
     "protégé auparavant. Le mot de passe mémorisé n’a pas été envoyé ; ne vous connectez que "
     "si vous faites confiance à cet appareil."},
    {"error.badJson", "La réponse à la demande d’état n’était pas du JSON."},
    {"error.badStatus", "Réponse d’état inattendue."},
    {"error.http", "L’appareil a répondu avec HTTP {status}."},
    {"error.unexpected", "Erreur inattendue."},
    {"empty.title", "Aucun Shelly trouvé dans {range}. Causes fréquentes :"},
    {"empty.rangeTitle", "Mauvaise plage."},
    {"empty.rangeText",
     "Les appareils se trouvent souvent dans un autre sous-réseau que cet ordinateur — "
     "saisissez directement la plage, p. ex. 192.168.10.0/24. Analyser le réseau tunnel d’un "
     "VPN (p. ex. 172.27.66.0/24) ne sert à rien : seul le correspondant distant s’y trouve, "
     "pas les appareils derrière lui."},
    {"empty.vpnTitle", "Le VPN fait passer tout le trafic par le tunnel."},
    {"empty.vpnText",
     "Avec AllowedIPs = 0.0.0.0/0, le client WireGuard bloque aussi le trafic hors tunnel — ce "
     "qui coupe également votre propre réseau local. Restreignez-le dans la configuration du "
     "VPN."},
    {"empty.timeoutTitle", "Les appareils répondent plus lentement que le délai imparti."},
    {"empty.timeoutText", "Cela peut arriver à travers un tunnel — relancez l’analyse."},
    {"cli.usage",
     "Usage : velmora-cli [OPTIONS] COMMANDE [ARGUMENTS]\n"
     "\n"
     "Commandes :\n"
     "  networks                 les réseaux locaux et les plages qu’ils offrent\n"
     "  scan [RANGE]             rechercher des appareils (sans plage : dans le\n"
     "                           premier réseau local analysable)\n"
     "  status ADDRESS           un appareil et l’état de ses canaux\n"
     "  switch ADDRESS CHANNEL on|off|toggle\n"
     "                           commuter un canal (compté à partir de 0) et afficher\n"
     "                           l’état relu ensuite\n"
     "  switch --project PROJECT NAME on|off|toggle\n"
     "                           commuter un canal par son nom dans un projet\n"
     "  cover ADDRESS ID open|close|stop|POSITION\n"
     "                           ouvrir, fermer ou arrêter un volet, ou l’amener à\n"
     "                           une position (0 fermé à 100 ouvert)\n"
     "  light ADDRESS ID on|off|toggle|BRIGHTNESS\n"
     "                           commuter une lumière, ou l’allumer à une luminosité\n"
     "                           (0 à 100)\n"
     "                           (cover et light aussi avec --project PROJECT NAME)\n"
     "  projects                 les projets enregistrés par la fenêtre (lecture seule)\n"
     "\n"
     "Options :\n"
     "  --json                   un document JSON sur la sortie standard\n"
     "  --timeout MS             délai de chaque requête, en millisecondes\n"
     "  --concurrency N          scan : requêtes simultanées\n"
     "  --no-status              scan : ne pas lire les canaux des appareils trouvés\n"
     "  --password-stdin         status, switch, cover, light :\n"
     "                           le mot de passe, lu sur l’entrée standard\n"
     "  --language LANG          de, en, es, fr ou hr (par défaut : selon l’environnement)\n"
     "  --help                   ce texte\n"
     "  --version                la version\n"
     "\n"
     "Code de sortie : 0 succès, 1 échec d’un appareil ou du réseau, 2 erreur d’utilisation."},
    {"cli.seeHelp", "« velmora-cli --help » affiche les commandes et les options."},
    {"cli.noCommand", "Aucune commande indiquée."},
    {"cli.unknownCommand", "Commande inconnue « {command} »."},
    {"cli.unknownOption", "Option inconnue « {option} »."},
    {"cli.optionNotHere", "L’option {option} ne s’applique pas à {command}."},
    {"cli.missingValue", "L’option {option} attend une valeur."},
    {"cli.badNumber",
     "L’option {option} attend un nombre entier de {min} à {max}, pas « {value} »."},
    {"cli.badLanguage", "L’option --language attend de, en, es, fr ou hr, pas « {value} »."},
    {"cli.missingOperand", "{command} attend {operand}."},
    {"cli.extraOperand", "Argument inattendu « {operand} »."},
    {"cli.badAddress", "« {address} » n’est pas une adresse IPv4 comme 192.168.1.20."},
    {"cli.badChannel",
     "« {channel} » n’est pas un numéro de canal ; les canaux sont comptés à partir de 0."},
    {"cli.badAction", "L’action est on, off ou toggle, pas « {action} »."},
    {"cli.noNetwork",
     "Aucun réseau local n’est analysable — indiquez une plage, p. ex. velmora-cli scan "
     "192.168.1.0/24."},
    {"cli.listingFailed", "Impossible de lister les réseaux locaux : {reason}"},
    {"cli.notShelly", "Aucun appareil Shelly ne répond à {address}."},
    {"cli.otherDevice",
     "À {address} répond un autre appareil ({found}) que celui enregistré dans le projet "
     "({expected}) ; rien n’a été commuté."},
    {"cli.unknownProject", "Aucun projet ne s’appelle « {name} ». Projets : {candidates}"},
    {"cli.ambiguousProject",
     "Plusieurs projets s’appellent « {name} » ; indiquez l’un de leurs identifiants : "
     "{candidates}"},
    {"cli.unknownChannel",
     "Aucun canal ne s’appelle « {name} » dans le projet {project}. Canaux : {candidates}"},
    {"cli.ambiguousChannel",
     "Plusieurs canaux s’appellent « {name} » dans le projet {project} : {candidates}"},
    {"cli.channel", "canal {id}"},
    {"cli.progress", "Analyse de {range} … {done}/{total}"},
    {"cli.noProjects", "Aucun projet pour l’instant — créez-en un dans la fenêtre."},
    {"cli.activeProject", "(actif)"},
    {"cli.room", "pièce : {name}"},
    {"cli.category", "catégorie : {name}"},
    {"cli.locked",
     "Protégé par mot de passe — aucun mot de passe n’est connu : connectez-vous une fois dans la "
     "fenêtre en le faisant mémoriser, ou indiquez-en un avec --password-stdin."},
    {"cli.noPassword",
     "--password-stdin attend le mot de passe sur la première ligne de l’entrée standard."},
    {"cli.badCoverAction",
     "L’action est open, close, stop ou une position de 0 à 100, pas « {action} »."},
    {"cli.badLightAction",
     "L’action est on, off, toggle ou une luminosité de 0 à 100, pas « {action} »."},
    {"cli.cover", "volet {id}"},
    {"cli.light", "lumière {id}"},
    {"cli.meter", "compteur {component} {id}"},
    {"storage.saveFailed",
     "Les modifications n’ont pas pu être enregistrées ({reason}). Elles sont conservées tant "
     "que Velmora est ouvert, et l’enregistrement sera retenté."},
    {"storage.reasonNoSpace", "plus d’espace libre sur le disque"},
    {"storage.reasonAccessDenied", "accès refusé"},
    {"storage.reasonReadOnly", "le lecteur est en lecture seule"},
    {"storage.reasonFolderInTheWay", "un dossier du même nom est à sa place"},
    {"storage.setAside",
     "{file} n’a pas pu être lu. Il a été conservé sous le nom {copy} dans {folder}, et "
     "Velmora a démarré sans son contenu."},
    {"storage.repaired",
     "Certaines parties de {file} n’ont pas pu être lues et ont été ignorées. Le fichier tel "
     "qu’il était est conservé sous le nom {copy} dans {folder}."},
    {"storage.tooLarge",
     "{file} dépasse {limit} Mo et n’a pas été lu. Il reste inchangé dans {folder} ; tant "
     "qu’il s’y trouve, les modifications ne sont pas enregistrées."},
    {"notice.dismiss", "Fermer"},
    {"field.tooLong", "Trop long : {max} caractères au maximum."},
    {"rooms.removeNamed", "Retirer la pièce {name}"},
    {"categories.removeNamed", "Retirer la catégorie {name}"},
    {"announce.scanStarted", "Analyse de {range} lancée."},
    {"announce.scanProgress", "{percent} % des adresses vérifiées."},
    {"announce.scanFinished", "Analyse terminée. Appareils trouvés : {count}."},
    {"announce.rowError", "{device} : {error}"},
    {"undo.button", "Annuler"},
    {"undo.projectDeleted", "Projet « {name} » supprimé."},
    {"undo.deviceRemoved", "{device} retiré du projet."},
    {"undo.roomRemoved", "Pièce « {name} » retirée."},
    {"undo.categoryRemoved", "Catégorie « {name} » retirée."},
    {"announce.undone", "Annulé : {what}"},
    {"announce.projectCreated", "Projet « {name} » créé."},
    {"announce.deviceAdded", "{device} ajouté au projet « {project} »."},
    {"announce.signedIn", "Connecté à {device}."},
    {"announce.signInFailed", "Échec de la connexion à {device} : {error}"},
}};

// Ties the French table to the shared key list at compile time, independently of the other
// language: a new key in MESSAGE_KEYS needs an entry at the same position here before this file
// builds again. Append or insert to match that list, not by topic; "rooms.removeNamed", for
// example, stands near the end, far from the other "rooms." entries, and moving it up beside them
// would break the sequence. The assertion must follow the definition of FR, since a constant
// expression can only read the table once it has been initialised.
static_assert(followsKeyList(FR),
              "the fr catalogue must hold the keys of MESSAGE_KEYS in their order");

}  // namespace velmora::i18n::catalogues
