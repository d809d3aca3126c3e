// The German message catalogue.

#include "core/i18n/catalogues.hpp"

namespace velmora::i18n::catalogues {

// An entry's position counts as much as its key, because MessageKey::index() is used as the place
// of the text in every catalogue; a new key therefore goes to the same place in MESSAGE_KEYS and
// in all five languages. Names in braces are not translated: interpolate() looks them up as
// written and leaves an unknown one in the text, braces included. Long texts are joined from
// adjacent literals, so the space at a break belongs inside the quotes. The hints
// project.noDevices and discovery.noProject quote the tab labels "Suchen" and "Projekt" and have
// to change along with tab.discovery and tab.project.
constexpr Catalogue DE{{
    {"language.label", "Sprache"},
    {"tab.discovery", "Suchen"},
    {"tab.project", "Projekt"},
    {"project.label", "Projekt:"},
    {"project.none", "— keins —"},
    {"project.rename", "Projekt umbenennen"},
    {"project.newPlaceholder", "Neues Projekt"},
    {"project.newLabel", "Name des neuen Projekts"},
    {"project.create", "Anlegen"},
    {"project.delete", "Projekt löschen"},
    {"project.deleteConfirm", "Wirklich löschen?"},
    {"project.devices", "Geräte ({count})"},
    {"project.refresh", "Status aktualisieren"},
    {"project.noDevices",
     "Noch keine Geräte im Projekt. Im Reiter „Suchen\" das Netz durchsuchen und Geräte "
     "hinzufügen — sie bleiben dann dauerhaft gespeichert."},
    {"project.noProject",
     "Kein Projekt ausgewählt. Lege eines an: Erst ein Projekt speichert Geräte, Räume und "
     "Namen dauerhaft."},
    {"rooms.label", "Räume:"},
    {"rooms.remove", "Raum entfernen"},
    {"rooms.addPlaceholder", "Raum hinzufügen"},
    {"rooms.addLabel", "Neuer Raum"},
    {"categories.label", "Kategorien:"},
    {"categories.remove", "Kategorie entfernen"},
    {"categories.addPlaceholder", "Kategorie hinzufügen"},
    {"categories.addLabel", "Neue Kategorie"},
    {"scan.rangeLabel", "Scan-Bereich"},
    {"scan.start", "Geräte suchen"},
    {"scan.running", "Suche läuft …"},
    {"scan.presets", "Eigene Netze:"},
    {"scan.presetBlocked", "Nicht scannbar: {reason}"},
    {"scan.noNetworks", "Keine lokalen Netze gefunden — Bereich von Hand eintragen."},
    {"scan.reasonNoHosts", "keine Geräteadressen"},
    {"scan.reasonTooLarge", "zu groß"},
    {"range.empty", "Bereich angeben, z. B. 192.168.1.0/24"},
    {"range.invalid", "Ungültiger Bereich. Beispiel: 192.168.1.0/24"},
    {"range.noHosts", "Ein /{prefix} enthält keine Geräteadressen — hier ist nichts zu finden."},
    {"range.tooLarge",
     "Bereich zu groß ({hosts} Adressen, erlaubt sind {max}). Kleiner wählen, z. B. /24."},
    {"range.notPrivate", "Nur private Netze: 10.x, 172.16–31.x, 192.168.x oder 100.64–127.x."},
    {"group.by", "Gruppieren nach:"},
    {"group.room", "Raum"},
    {"group.category", "Kategorie"},
    {"group.none", "gar nicht"},
    {"group.unassignedRoom", "Ohne Raum"},
    {"group.unassignedCategory", "Ohne Kategorie"},
    {"device.channel", "Kanal {number}"},
    {"device.generation", "Gen {generation}"},
    {"device.protected", "Passwortgeschützt"},
    {"device.on", "An"},
    {"device.off", "Aus"},
    {"device.turnOn", "Ein"},
    {"device.turnOff", "Aus"},
    {"device.toggle", "Umschalten"},
    {"device.coverNumber", "Rollladen {number}"},
    {"device.lightNumber", "Licht {number}"},
    {"device.meterNumber", "Zähler {number}"},
    {"device.power", "{value} W"},
    {"device.percent", "{value} %"},
    {"format.decimalSeparator", ","},
    {"format.groupSeparator", "."},
    {"cover.open", "Öffnen"},
    {"cover.stop", "Stopp"},
    {"cover.close", "Schließen"},
    {"cover.stateOpen", "Offen"},
    {"cover.stateClosed", "Geschlossen"},
    {"cover.stateOpening", "Öffnet"},
    {"cover.stateClosing", "Schließt"},
    {"cover.stateStopped", "Angehalten"},
    {"cover.stateCalibrating", "Wird kalibriert"},
    {"cover.position", "Position"},
    {"light.brightness", "Helligkeit"},
    {"meter.power", "Leistung"},
    {"meter.phase", "Phase {phase}"},
    {"meter.total", "Gesamt"},
    {"device.loading", "Status wird abgefragt …"},
    {"device.retry", "Erneut versuchen"},
    {"device.unsupported", "Erkannt, nicht steuerbar"},
    {"device.unsupportedWith", "Erkannt, nicht steuerbar ({kinds})"},
    {"device.vendor", "Hersteller"},
    {"device.add", "Zum Projekt hinzufügen"},
    {"device.added", "Im Projekt"},
    {"device.remove", "Entfernen"},
    {"signIn.open", "Anmelden"},
    {"signIn.label", "Bei {device} anmelden"},
    {"signIn.user", "Benutzername"},
    {"signIn.password", "Passwort"},
    {"signIn.remember", "Auf diesem Computer merken"},
    {"signIn.submit", "Anmelden"},
    {"signIn.busy", "Anmeldung läuft …"},
    {"signIn.cancel", "Abbrechen"},
    {"signIn.forget", "Passwort entfernen"},
    {"signIn.notStored",
     "Das Passwort ließ sich auf diesem Computer nicht speichern; es gilt, bis das Programm "
     "beendet wird."},
    {"signIn.badUser", "Der Benutzername darf nicht leer sein und keinen Doppelpunkt enthalten."},
    {"signIn.emptyPassword", "Bitte das Passwort eingeben."},
    {"discovery.noProject",
     "Kein Projekt aktiv — im Reiter „Projekt\" eines anlegen, dann lassen sich gefundene "
     "Geräte übernehmen."},
    {"assignment.namePlaceholder", "Eigener Name"},
    {"assignment.nameLabel", "Name für {device}"},
    {"assignment.category", "— Kategorie —"},
    {"assignment.categoryLabel", "Kategorie für {device}"},
    {"assignment.room", "— Raum —"},
    {"assignment.roomLabel", "Raum für {device}"},
    {"error.unreachable", "Gerät nicht erreichbar."},
    {"error.locked", "Passwortgeschützt — zum Lesen und Schalten anmelden."},
    {"error.wrongPassword", "Das Gerät hat das Passwort nicht angenommen."},
    {"error.authUnsupported",
     "Das Gerät verlangt ein Anmeldeverfahren, das nicht unterstützt wird."},
    {"error.basicRefused",
     "Das Gerät verlangt das Passwort jetzt ungeschützt, hat es zuvor aber geschützt "
     "angenommen. Das gespeicherte Passwort wurde nicht gesendet; melden Sie sich nur an, wenn "
     "Sie dem Gerät vertrauen."},
    {"error.badJson", "Antwort auf die Statusabfrage war kein JSON."},
    {"error.badStatus", "Unerwartete Antwort auf die Statusabfrage."},
    {"error.http", "Gerät antwortet mit HTTP {status}."},
    {"error.unexpected", "Unerwarteter Fehler."},
    {"empty.title", "In {range} wurde kein Shelly gefunden. Häufige Ursachen:"},
    {"empty.rangeTitle", "Falscher Bereich."},
    {"empty.rangeText",
     "Die Geräte hängen oft in einem anderen Subnetz als dieser Rechner — den Bereich direkt "
     "eintragen, z. B. 192.168.10.0/24. Das Tunnelnetz eines VPN (z. B. 172.27.66.0/24) zu "
     "scannen bringt nichts: Dort wohnt nur die Gegenstelle, nicht die Geräte dahinter."},
    {"empty.vpnTitle", "VPN leitet allen Verkehr in den Tunnel."},
    {"empty.vpnText",
     "Bei AllowedIPs = 0.0.0.0/0 blockiert der WireGuard-Client zusätzlich „Block untunneled "
     "traffic\" — dann ist auch das eigene LAN nicht mehr erreichbar. In der VPN-Konfiguration "
     "einschränken."},
    {"empty.timeoutTitle", "Geräte antworten langsamer als das Zeitlimit."},
    {"empty.timeoutText", "Über einen Tunnel kann das passieren — Scan wiederholen."},
    {"cli.usage",
     "Aufruf: velmora-cli [OPTIONEN] BEFEHL [ARGUMENTE]\n"
     "\n"
     "Befehle:\n"
     "  networks                 die lokalen Netze und die Bereiche, die sie bieten\n"
     "  scan [RANGE]             Geräte suchen (ohne Bereich: im ersten lokalen Netz,\n"
     "                           das sich durchsuchen lässt)\n"
     "  status ADDRESS           ein Gerät und der Zustand seiner Kanäle\n"
     "  switch ADDRESS CHANNEL on|off|toggle\n"
     "                           einen Kanal (ab 0 gezählt) schalten und den danach\n"
     "                           gelesenen Zustand zeigen\n"
     "  switch --project PROJECT NAME on|off|toggle\n"
     "                           einen Kanal über seinen Namen im Projekt schalten\n"
     "  cover ADDRESS ID open|close|stop|POSITION\n"
     "                           einen Rollladen öffnen, schließen, anhalten oder\n"
     "                           auf eine Position fahren (0 zu bis 100 offen)\n"
     "  light ADDRESS ID on|off|toggle|BRIGHTNESS\n"
     "                           ein Licht schalten oder mit einer Helligkeit\n"
     "                           (0 bis 100) einschalten\n"
     "                           (cover und light auch mit --project PROJECT NAME)\n"
     "  projects                 die vom Fenster gespeicherten Projekte (nur lesend)\n"
     "\n"
     "Optionen:\n"
     "  --json                   ein JSON-Dokument auf der Standardausgabe\n"
     "  --timeout MS             Zeitlimit jeder Geräteanfrage in Millisekunden\n"
     "  --concurrency N          scan: gleichzeitige Anfragen\n"
     "  --no-status              scan: die Kanäle gefundener Geräte nicht lesen\n"
     "  --password-stdin         status, switch, cover, light:\n"
     "                           das Passwort, von der Standardeingabe gelesen\n"
     "  --language LANG          de, en, es, fr oder hr (Vorgabe: aus der Umgebung)\n"
     "  --help                   dieser Text\n"
     "  --version                die Version\n"
     "\n"
     "Exit-Status: 0 Erfolg, 1 Geräte- oder Netzfehler, 2 Aufruffehler."},
    {"cli.seeHelp", "„velmora-cli --help“ zeigt die Befehle und Optionen."},
    {"cli.noCommand", "Kein Befehl angegeben."},
    {"cli.unknownCommand", "Unbekannter Befehl „{command}“."},
    {"cli.unknownOption", "Unbekannte Option „{option}“."},
    {"cli.optionNotHere", "Die Option {option} gilt nicht für {command}."},
    {"cli.missingValue", "Die Option {option} braucht einen Wert."},
    {"cli.badNumber",
     "Die Option {option} nimmt eine ganze Zahl von {min} bis {max}, nicht „{value}“."},
    {"cli.badLanguage", "Die Option --language nimmt de, en, es, fr oder hr, nicht „{value}“."},
    {"cli.missingOperand", "{command} braucht {operand}."},
    {"cli.extraOperand", "Unerwartetes Argument „{operand}“."},
    {"cli.badAddress", "„{address}“ ist keine IPv4-Adresse wie 192.168.1.20."},
    {"cli.badChannel", "„{channel}“ ist keine Kanalnummer; Kanäle werden ab 0 gezählt."},
    {"cli.badAction", "Die Aktion ist on, off oder toggle, nicht „{action}“."},
    {"cli.noNetwork",
     "Kein lokales Netz lässt sich durchsuchen — Bereich angeben, z. B. velmora-cli scan "
     "192.168.1.0/24."},
    {"cli.listingFailed", "Die lokalen Netze lassen sich nicht auflisten: {reason}"},
    {"cli.notShelly", "Unter {address} antwortet kein Shelly-Gerät."},
    {"cli.otherDevice",
     "Unter {address} antwortet ein anderes Gerät ({found}) als das im Projekt gespeicherte "
     "({expected}); es wurde nichts geschaltet."},
    {"cli.unknownProject", "Kein Projekt heißt „{name}“. Projekte: {candidates}"},
    {"cli.ambiguousProject",
     "Mehrere Projekte heißen „{name}“; eine ihrer IDs angeben: {candidates}"},
    {"cli.unknownChannel", "Im Projekt {project} heißt kein Kanal „{name}“. Kanäle: {candidates}"},
    {"cli.ambiguousChannel", "Im Projekt {project} heißen mehrere Kanäle „{name}“: {candidates}"},
    {"cli.channel", "Kanal {id}"},
    {"cli.progress", "Durchsuche {range} … {done}/{total}"},
    {"cli.noProjects", "Noch keine Projekte — im Fenster eines anlegen."},
    {"cli.activeProject", "(aktiv)"},
    {"cli.room", "Raum: {name}"},
    {"cli.category", "Kategorie: {name}"},
    {"cli.locked",
     "Passwortgeschützt — kein Passwort bekannt: einmal im Fenster anmelden und das Passwort "
     "merken lassen, oder eines mit --password-stdin angeben."},
    {"cli.noPassword",
     "--password-stdin erwartet das Passwort als erste Zeile der Standardeingabe."},
    {"cli.badCoverAction",
     "Die Aktion ist open, close, stop oder eine Position von 0 bis 100, nicht „{action}“."},
    {"cli.badLightAction",
     "Die Aktion ist on, off, toggle oder eine Helligkeit von 0 bis 100, nicht „{action}“."},
    {"cli.cover", "Rollladen {id}"},
    {"cli.light", "Licht {id}"},
    {"cli.meter", "Zähler {component} {id}"},
    {"storage.saveFailed",
     "Die Änderungen konnten nicht gespeichert werden ({reason}). Sie bleiben erhalten, "
     "solange Velmora geöffnet ist, und das Speichern wird erneut versucht."},
    {"storage.reasonNoSpace", "kein Speicherplatz mehr frei"},
    {"storage.reasonAccessDenied", "Zugriff verweigert"},
    {"storage.reasonReadOnly", "das Laufwerk ist schreibgeschützt"},
    {"storage.reasonFolderInTheWay", "ein Ordner gleichen Namens ist im Weg"},
    {"storage.setAside",
     "{file} konnte nicht gelesen werden. Die Datei wurde als {copy} in {folder} aufbewahrt, "
     "und Velmora startete ohne ihren Inhalt."},
    {"storage.repaired",
     "Teile von {file} konnten nicht gelesen werden und wurden weggelassen. Die Datei in ihrer "
     "bisherigen Form ist als {copy} in {folder} aufbewahrt."},
    {"storage.tooLarge",
     "{file} ist größer als {limit} MB und wurde nicht gelesen. Sie bleibt unverändert in "
     "{folder}; solange sie dort liegt, werden Änderungen nicht gespeichert."},
    {"notice.dismiss", "Schließen"},
    {"field.tooLong", "Zu lang: höchstens {max} Zeichen."},
    {"rooms.removeNamed", "Raum {name} entfernen"},
    {"categories.removeNamed", "Kategorie {name} entfernen"},
    {"announce.scanStarted", "Suche in {range} gestartet."},
    {"announce.scanProgress", "{percent} % der Adressen geprüft."},
    {"announce.scanFinished", "Suche beendet. Gefundene Geräte: {count}."},
    {"announce.rowError", "{device}: {error}"},
    {"undo.button", "Rückgängig"},
    {"undo.projectDeleted", "Projekt „{name}“ gelöscht."},
    {"undo.deviceRemoved", "{device} aus dem Projekt entfernt."},
    {"undo.roomRemoved", "Raum „{name}“ entfernt."},
    {"undo.categoryRemoved", "Kategorie „{name}“ entfernt."},
    {"announce.undone", "Rückgängig gemacht: {what}"},
    {"announce.projectCreated", "Projekt „{name}“ angelegt."},
    {"announce.deviceAdded", "{device} zum Projekt „{project}“ hinzugefügt."},
    {"announce.signedIn", "Bei {device} angemeldet."},
    {"announce.signInFailed", "Anmeldung bei {device} fehlgeschlagen: {error}"},
}};

// Compares keys position by position while compiling. If tab.discovery and tab.project were
// swapped, index 1 would hold the wrong key and the build would stop; without the check, a lookup
// by index would show "Projekt" where "Suchen" belongs. Only keys are compared, so a changed
// placeholder name or an empty text passes, and placeholders have to be matched with the other
// languages separately.
static_assert(followsKeyList(DE),
              "the de catalogue must hold the keys of MESSAGE_KEYS in their order");

}  // namespace velmora::i18n::catalogues
