// The Croatian message catalogue.

#include "core/i18n/catalogues.hpp"

namespace velmora::i18n::catalogues {

// Holds the Croatian text for each message as key and text pairs, built at compile time. Lookup
// goes by position: translator.cpp indexes a catalogue with the key's index and reads the text
// there, so "language.label" at position 0 yields "Jezik". Names in braces are placeholders filled
// from the caller's parameters and must keep their spelling: "Uređaji ({count})" with count 3
// becomes "Uređaji (3)". Long texts are adjacent literals that the compiler joins without a
// separator, so a piece that ends between words needs its trailing space. Command words such as
// on, off and toggle stay untranslated because users type them.
constexpr Catalogue HR{{
    {"language.label", "Jezik"},
    {"tab.discovery", "Traženje"},
    {"tab.project", "Projekt"},
    {"project.label", "Projekt:"},
    {"project.none", "— nijedan —"},
    {"project.rename", "Preimenuj projekt"},
    {"project.newPlaceholder", "Novi projekt"},
    {"project.newLabel", "Naziv novog projekta"},
    {"project.create", "Stvori"},
    {"project.delete", "Obriši projekt"},
    {"project.deleteConfirm", "Stvarno obrisati?"},
    {"project.devices", "Uređaji ({count})"},
    {"project.refresh", "Osvježi stanje"},
    {"project.noDevices",
     "U ovom projektu još nema uređaja. Pretražite mrežu na kartici „Traženje” i dodajte "
     "uređaje — tada ostaju trajno spremljeni."},
    {"project.noProject",
     "Nije odabran nijedan projekt. Stvorite ga: samo projekt trajno sprema uređaje, "
     "prostorije i nazive."},
    {"rooms.label", "Prostorije:"},
    {"rooms.remove", "Ukloni prostoriju"},
    {"rooms.addPlaceholder", "Dodaj prostoriju"},
    {"rooms.addLabel", "Nova prostorija"},
    {"categories.label", "Kategorije:"},
    {"categories.remove", "Ukloni kategoriju"},
    {"categories.addPlaceholder", "Dodaj kategoriju"},
    {"categories.addLabel", "Nova kategorija"},
    {"scan.rangeLabel", "Raspon pretrage"},
    {"scan.start", "Traži uređaje"},
    {"scan.running", "Traženje u tijeku …"},
    {"scan.presets", "Vaše mreže:"},
    {"scan.presetBlocked", "Nije moguće pretražiti: {reason}"},
    {"scan.noNetworks", "Nisu pronađene lokalne mreže — unesite raspon ručno."},
    {"scan.reasonNoHosts", "nema adresa uređaja"},
    {"scan.reasonTooLarge", "prevelik"},
    {"range.empty", "Unesite raspon, npr. 192.168.1.0/24"},
    {"range.invalid", "Neispravan raspon. Primjer: 192.168.1.0/24"},
    {"range.noHosts", "Raspon /{prefix} ne sadrži adrese uređaja — ovdje se nema što pronaći."},
    {"range.tooLarge",
     "Raspon je prevelik ({hosts} adresa, dopušteno je {max}). Odaberite manji, npr. /24."},
    {"range.notPrivate", "Samo privatne mreže: 10.x, 172.16–31.x, 192.168.x ili 100.64–127.x."},
    {"group.by", "Grupiraj po:"},
    {"group.room", "Prostoriji"},
    {"group.category", "Kategoriji"},
    {"group.none", "bez grupiranja"},
    {"group.unassignedRoom", "Bez prostorije"},
    {"group.unassignedCategory", "Bez kategorije"},
    {"device.channel", "Kanal {number}"},
    {"device.generation", "Gen {generation}"},
    {"device.protected", "Zaštićeno lozinkom"},
    {"device.on", "Uključeno"},
    {"device.off", "Isključeno"},
    {"device.turnOn", "Uključi"},
    {"device.turnOff", "Isključi"},
    {"device.toggle", "Prebaci"},
    {"device.coverNumber", "Roleta {number}"},
    {"device.lightNumber", "Svjetlo {number}"},
    {"device.meterNumber", "Brojilo {number}"},
    {"device.power", "{value} W"},
    {"device.percent", "{value} %"},
    {"format.decimalSeparator", ","},
    {"format.groupSeparator", "."},
    {"cover.open", "Otvori"},
    {"cover.stop", "Zaustavi"},
    {"cover.close", "Zatvori"},
    {"cover.stateOpen", "Otvoreno"},
    {"cover.stateClosed", "Zatvoreno"},
    {"cover.stateOpening", "Otvara se"},
    {"cover.stateClosing", "Zatvara se"},
    {"cover.stateStopped", "Zaustavljeno"},
    {"cover.stateCalibrating", "Kalibrira se"},
    {"cover.position", "Položaj"},
    {"light.brightness", "Svjetlina"},
    {"meter.power", "Snaga"},
    {"meter.phase", "Faza {phase}"},
    {"meter.total", "Ukupno"},
    {"device.loading", "Čitanje stanja …"},
    {"device.retry", "Pokušaj ponovno"},
    {"device.unsupported", "Prepoznato, nije upravljivo"},
    {"device.unsupportedWith", "Prepoznato, nije upravljivo ({kinds})"},
    {"device.vendor", "Proizvođač"},
    {"device.add", "Dodaj u projekt"},
    {"device.added", "U projektu"},
    {"device.remove", "Ukloni"},
    {"signIn.open", "Prijava"},
    {"signIn.label", "Prijava na {device}"},
    {"signIn.user", "Korisničko ime"},
    {"signIn.password", "Lozinka"},
    {"signIn.remember", "Zapamti na ovom računalu"},
    {"signIn.submit", "Prijavi se"},
    {"signIn.busy", "Prijava u tijeku …"},
    {"signIn.cancel", "Odustani"},
    {"signIn.forget", "Zaboravi lozinku"},
    {"signIn.notStored",
     "Lozinku nije bilo moguće spremiti na ovo računalo; vrijedi dok se program ne zatvori."},
    {"signIn.badUser", "Korisničko ime ne smije biti prazno niti sadržavati dvotočku."},
    {"signIn.emptyPassword", "Upišite lozinku."},
    {"discovery.noProject",
     "Nema aktivnog projekta — stvorite ga na kartici „Projekt”, a zatim se pronađeni uređaji "
     "mogu dodati."},
    {"assignment.namePlaceholder", "Vlastiti naziv"},
    {"assignment.nameLabel", "Naziv za {device}"},
    {"assignment.category", "— Kategorija —"},
    {"assignment.categoryLabel", "Kategorija za {device}"},
    {"assignment.room", "— Prostorija —"},
    {"assignment.roomLabel", "Prostorija za {device}"},
    {"error.unreachable", "Uređaj nije dostupan."},
    {"error.locked", "Zaštićeno lozinkom — prijavite se za čitanje i uključivanje."},
    {"error.wrongPassword", "Uređaj nije prihvatio lozinku."},
    {"error.authUnsupported", "Uređaj traži način prijave koji nije podržan."},
    {"error.basicRefused",
     "Uređaj sada traži lozinku bez zaštite, iako ju je prije prihvaćao zaštićenu. Zapamćena "
     "lozinka nije poslana; prijavite se samo ako vjerujete ovom uređaju."},
    {"error.badJson", "Odgovor na upit stanja nije bio JSON."},
    {"error.badStatus", "Neočekivan odgovor na upit stanja."},
    {"error.http", "Uređaj je odgovorio s HTTP {status}."},
    {"error.unexpected", "Neočekivana pogreška."},
    {"empty.title", "U rasponu {range} nije pronađen nijedan Shelly. Česti uzroci:"},
    {"empty.rangeTitle", "Pogrešan raspon."},
    {"empty.rangeText",
     "Uređaji su često u drugoj podmreži od ovog računala — unesite raspon izravno, npr. "
     "192.168.10.0/24. Pretraživanje tunelske mreže VPN-a (npr. 172.27.66.0/24) ne donosi "
     "ništa: ondje je samo udaljena strana, a ne uređaji iza nje."},
    {"empty.vpnTitle", "VPN usmjerava sav promet u tunel."},
    {"empty.vpnText",
     "Uz AllowedIPs = 0.0.0.0/0 WireGuard klijent blokira i promet izvan tunela — tada ni "
     "vlastiti LAN više nije dostupan. Suzite AllowedIPs u konfiguraciji VPN-a."},
    {"empty.timeoutTitle", "Uređaji odgovaraju sporije od vremenskog ograničenja."},
    {"empty.timeoutText", "To se može dogoditi kroz tunel — ponovite pretragu."},
    {"cli.usage",
     "Uporaba: velmora-cli [OPCIJE] NAREDBA [ARGUMENTI]\n"
     "\n"
     "Naredbe:\n"
     "  networks                 lokalne mreže i rasponi koje nude\n"
     "  scan [RANGE]             traženje uređaja (bez raspona: u prvoj lokalnoj mreži\n"
     "                           koju je moguće pretražiti)\n"
     "  status ADDRESS           uređaj i stanje njegovih kanala\n"
     "  switch ADDRESS CHANNEL on|off|toggle\n"
     "                           prebacivanje kanala (broji se od 0) i prikaz stanja\n"
     "                           pročitanog nakon toga\n"
     "  switch --project PROJECT NAME on|off|toggle\n"
     "                           prebacivanje kanala prema njegovu nazivu u projektu\n"
     "  cover ADDRESS ID open|close|stop|POSITION\n"
     "                           otvaranje, zatvaranje ili zaustavljanje rolete, ili\n"
     "                           pomicanje na položaj (0 zatvoreno do 100 otvoreno)\n"
     "  light ADDRESS ID on|off|toggle|BRIGHTNESS\n"
     "                           prebacivanje svjetla ili uključivanje sa svjetlinom\n"
     "                           (0 do 100)\n"
     "                           (cover i light također s --project PROJECT NAME)\n"
     "  projects                 projekti koje je spremio prozor (samo čitanje)\n"
     "\n"
     "Opcije:\n"
     "  --json                   jedan JSON dokument na standardnom izlazu\n"
     "  --timeout MS             vremensko ograničenje svakog zahtjeva u milisekundama\n"
     "  --concurrency N          scan: istodobni zahtjevi\n"
     "  --no-status              scan: ne čitati kanale pronađenih uređaja\n"
     "  --password-stdin         status, switch, cover, light:\n"
     "                           lozinka, pročitana sa standardnog ulaza\n"
     "  --language LANG          de, en, es, fr ili hr (zadano: iz okruženja)\n"
     "  --help                   ovaj tekst\n"
     "  --version                verzija\n"
     "\n"
     "Izlazni status: 0 uspjeh, 1 greška uređaja ili mreže, 2 greška u pozivu."},
    {"cli.seeHelp", "„velmora-cli --help” prikazuje naredbe i opcije."},
    {"cli.noCommand", "Naredba nije navedena."},
    {"cli.unknownCommand", "Nepoznata naredba „{command}”."},
    {"cli.unknownOption", "Nepoznata opcija „{option}”."},
    {"cli.optionNotHere", "Opcija {option} ne vrijedi za {command}."},
    {"cli.missingValue", "Opcija {option} treba vrijednost."},
    {"cli.badNumber", "Opcija {option} prima cijeli broj od {min} do {max}, a ne „{value}”."},
    {"cli.badLanguage", "Opcija --language prima de, en, es, fr ili hr, a ne „{value}”."},
    {"cli.missingOperand", "{command} treba {operand}."},
    {"cli.extraOperand", "Neočekivan argument „{operand}”."},
    {"cli.badAddress", "„{address}” nije IPv4 adresa poput 192.168.1.20."},
    {"cli.badChannel", "„{channel}” nije broj kanala; kanali se broje od 0."},
    {"cli.badAction", "Radnja je on, off ili toggle, a ne „{action}”."},
    {"cli.noNetwork",
     "Nijednu lokalnu mrežu nije moguće pretražiti — navedite raspon, npr. velmora-cli scan "
     "192.168.1.0/24."},
    {"cli.listingFailed", "Lokalne mreže nije moguće popisati: {reason}"},
    {"cli.notShelly", "Na adresi {address} ne odgovara nijedan Shelly uređaj."},
    {"cli.otherDevice",
     "Na adresi {address} odgovara drugi uređaj ({found}), a ne onaj spremljen u projektu "
     "({expected}); ništa nije prebačeno."},
    {"cli.unknownProject", "Nijedan projekt se ne zove „{name}”. Projekti: {candidates}"},
    {"cli.ambiguousProject",
     "Više projekata se zove „{name}”; navedite jedan od njihovih ID-ova: {candidates}"},
    {"cli.unknownChannel",
     "Nijedan kanal se ne zove „{name}” u projektu {project}. Kanali: {candidates}"},
    {"cli.ambiguousChannel", "Više kanala se zove „{name}” u projektu {project}: {candidates}"},
    {"cli.channel", "kanal {id}"},
    {"cli.progress", "Pretraživanje {range} … {done}/{total}"},
    {"cli.noProjects", "Još nema projekata — stvorite jedan u prozoru."},
    {"cli.activeProject", "(aktivan)"},
    {"cli.room", "prostorija: {name}"},
    {"cli.category", "kategorija: {name}"},
    {"cli.locked",
     "Zaštićeno lozinkom — lozinka nije poznata: prijavite se jednom u prozoru i neka zapamti "
     "lozinku, ili je navedite s --password-stdin."},
    {"cli.noPassword", "--password-stdin očekuje lozinku u prvom retku standardnog ulaza."},
    {"cli.badCoverAction",
     "Radnja je open, close, stop ili položaj od 0 do 100, a ne „{action}”."},
    {"cli.badLightAction",
     "Radnja je on, off, toggle ili svjetlina od 0 do 100, a ne „{action}”."},
    {"cli.cover", "roleta {id}"},
    {"cli.light", "svjetlo {id}"},
    {"cli.meter", "brojilo {component} {id}"},
    {"storage.saveFailed",
     "Promjene nije bilo moguće spremiti ({reason}). Zadržavaju se dok je Velmora otvorena, a "
     "spremanje se ponovno pokušava."},
    {"storage.reasonNoSpace", "na disku više nema mjesta"},
    {"storage.reasonAccessDenied", "pristup odbijen"},
    {"storage.reasonReadOnly", "pogon je samo za čitanje"},
    {"storage.reasonFolderInTheWay", "na tom mjestu već postoji mapa istog naziva"},
    {"storage.setAside",
     "Datoteku {file} nije bilo moguće pročitati. Sačuvana je kao {copy} u {folder}, a Velmora "
     "je pokrenuta bez njezina sadržaja."},
    {"storage.repaired",
     "Dijelove datoteke {file} nije bilo moguće pročitati pa su izostavljeni. Datoteka u "
     "prijašnjem obliku sačuvana je kao {copy} u {folder}."},
    {"storage.tooLarge",
     "Datoteka {file} veća je od {limit} MB i nije pročitana. Ostaje nepromijenjena u "
     "{folder}; dok je ondje, promjene se ne spremaju."},
    {"notice.dismiss", "Zatvori"},
    {"field.tooLong", "Predugo: najviše {max} znakova."},
    {"rooms.removeNamed", "Ukloni prostoriju {name}"},
    {"categories.removeNamed", "Ukloni kategoriju {name}"},
    {"announce.scanStarted", "Pretraga raspona {range} je pokrenuta."},
    {"announce.scanProgress", "Provjereno je {percent} % adresa."},
    {"announce.scanFinished", "Pretraga je završena. Pronađeni uređaji: {count}."},
    {"announce.rowError", "{device}: {error}"},
    {"undo.button", "Poništi"},
    {"undo.projectDeleted", "Projekt „{name}” je obrisan."},
    {"undo.deviceRemoved", "Uređaj {device} je uklonjen iz projekta."},
    {"undo.roomRemoved", "Prostorija „{name}” je uklonjena."},
    {"undo.categoryRemoved", "Kategorija „{name}” je uklonjena."},
    {"announce.undone", "Poništeno: {what}"},
    {"announce.projectCreated", "Projekt „{name}” je stvoren."},
    {"announce.deviceAdded", "Uređaj {device} je dodan u projekt „{project}”."},
    {"announce.signedIn", "Prijava na {device} je uspjela."},
    {"announce.signInFailed", "Prijava na {device} nije uspjela: {error}"},
}};

// Stops the build when the keys above differ from MESSAGE_KEYS in content or order. The lookup
// compares no key names at run time, so without this check two swapped rows would go unnoticed:
// with "device.on" and "device.off" exchanged, asking for the first would return "Isključeno"
// instead of "Uključeno". A new message therefore goes at the same position here as its key has in
// MESSAGE_KEYS, not simply at the end. The condition is about the keys, so take care with the
// wording and the placeholder names when editing a text.
static_assert(followsKeyList(HR),
              "the hr catalogue must hold the keys of MESSAGE_KEYS in their order");

}  // namespace velmora::i18n::catalogues
