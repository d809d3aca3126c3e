// The Spanish message catalogue.

#include "core/i18n/catalogues.hpp"

namespace velmora::i18n::catalogues {

// Pairs each message key with its Spanish text in a table built at compile time, which the
// assertion below the table then checks for keys and order. Add, remove or move an entry only in
// step with MESSAGE_KEYS. Names in braces are placeholders and must keep their spelling in
// translation: "Dispositivos ({count})" reads "Dispositivos (3)" for a count of 3. Adjacent
// literals join with nothing between them, so a wrapped sentence needs its own space at the break,
// and the cli.usage lines carry their own "\n". Command words and options there stay untranslated
// because users type them.
constexpr Catalogue ES{{
    {"language.label", "Idioma"},
    {"tab.discovery", "Buscar"},
    {"tab.project", "Proyecto"},
    {"project.label", "Proyecto:"},
    {"project.none", "— ninguno —"},
    {"project.rename", "Renombrar proyecto"},
    {"project.newPlaceholder", "Nuevo proyecto"},
    {"project.newLabel", "Nombre del nuevo proyecto"},
    {"project.create", "Crear"},
    {"project.delete", "Eliminar proyecto"},
    {"project.deleteConfirm", "¿Eliminar de verdad?"},
    {"project.devices", "Dispositivos ({count})"},
    {"project.refresh", "Actualizar estado"},
    {"project.noDevices",
     "Aún no hay dispositivos en este proyecto. Analiza la red en la pestaña «Buscar» y añade "
     "dispositivos — así quedarán guardados de forma permanente."},
    {"project.noProject",
     "No hay ningún proyecto seleccionado. Crea uno: solo un proyecto guarda de forma "
     "permanente dispositivos, habitaciones y nombres."},
    {"rooms.label", "Habitaciones:"},
    {"rooms.remove", "Quitar habitación"},
    {"rooms.addPlaceholder", "Añadir habitación"},
    {"rooms.addLabel", "Nueva habitación"},
    {"categories.label", "Categorías:"},
    {"categories.remove", "Quitar categoría"},
    {"categories.addPlaceholder", "Añadir categoría"},
    {"categories.addLabel", "Nueva categoría"},
    {"scan.rangeLabel", "Rango de análisis"},
    {"scan.start", "Buscar dispositivos"},
    {"scan.running", "Buscando …"},
    {"scan.presets", "Tus redes:"},
    {"scan.presetBlocked", "No se puede analizar: {reason}"},
    {"scan.noNetworks", "No se encontraron redes locales — introduce un rango manualmente."},
    {"scan.reasonNoHosts", "sin direcciones de dispositivos"},
    {"scan.reasonTooLarge", "demasiado grande"},
    {"range.empty", "Indica un rango, p. ej. 192.168.1.0/24"},
    {"range.invalid", "Rango no válido. Ejemplo: 192.168.1.0/24"},
    {"range.noHosts",
     "Un /{prefix} no contiene direcciones de dispositivos — aquí no hay nada que encontrar."},
    {"range.tooLarge",
     "Rango demasiado grande ({hosts} direcciones, se permiten {max}). Elige uno más pequeño, "
     "p. ej. /24."},
    {"range.notPrivate", "Solo redes privadas: 10.x, 172.16–31.x, 192.168.x o 100.64–127.x."},
    {"group.by", "Agrupar por:"},
    {"group.room", "Habitación"},
    {"group.category", "Categoría"},
    {"group.none", "sin agrupar"},
    {"group.unassignedRoom", "Sin habitación"},
    {"group.unassignedCategory", "Sin categoría"},
    {"device.channel", "Canal {number}"},
    {"device.generation", "Gen {generation}"},
    {"device.protected", "Protegido con contraseña"},
    {"device.on", "Encendido"},
    {"device.off", "Apagado"},
    {"device.turnOn", "Encender"},
    {"device.turnOff", "Apagar"},
    {"device.toggle", "Conmutar"},
    {"device.coverNumber", "Persiana {number}"},
    {"device.lightNumber", "Luz {number}"},
    {"device.meterNumber", "Medidor {number}"},
    {"device.power", "{value} W"},
    {"device.percent", "{value} %"},
    {"format.decimalSeparator", ","},
    {"format.groupSeparator", "."},
    {"cover.open", "Abrir"},
    {"cover.stop", "Detener"},
    {"cover.close", "Cerrar"},
    {"cover.stateOpen", "Abierta"},
    {"cover.stateClosed", "Cerrada"},
    {"cover.stateOpening", "Abriendo"},
    {"cover.stateClosing", "Cerrando"},
    {"cover.stateStopped", "Detenida"},
    {"cover.stateCalibrating", "Calibrando"},
    {"cover.position", "Posición"},
    {"light.brightness", "Brillo"},
    {"meter.power", "Potencia"},
    {"meter.phase", "Fase {phase}"},
    {"meter.total", "Total"},
    {"device.loading", "Consultando estado …"},
    {"device.retry", "Reintentar"},
    {"device.unsupported", "Detectado, no controlable"},
    {"device.unsupportedWith", "Detectado, no controlable ({kinds})"},
    {"device.vendor", "Fabricante"},
    {"device.add", "Añadir al proyecto"},
    {"device.added", "En el proyecto"},
    {"device.remove", "Quitar"},
    {"signIn.open", "Iniciar sesión"},
    {"signIn.label", "Iniciar sesión en {device}"},
    {"signIn.user", "Nombre de usuario"},
    {"signIn.password", "Contraseña"},
    {"signIn.remember", "Recordar en este ordenador"},
    {"signIn.submit", "Iniciar sesión"},
    {"signIn.busy", "Iniciando sesión …"},
    {"signIn.cancel", "Cancelar"},
    {"signIn.forget", "Olvidar la contraseña"},
    {"signIn.notStored",
     "No se pudo guardar la contraseña en este ordenador; se conserva hasta que se cierre el "
     "programa."},
    {"signIn.badUser", "El nombre de usuario no puede estar vacío ni contener dos puntos."},
    {"signIn.emptyPassword", "Introduce la contraseña."},
    {"discovery.noProject",
     "Ningún proyecto activo — crea uno en la pestaña «Proyecto» y después podrás añadir los "
     "dispositivos encontrados."},
    {"assignment.namePlaceholder", "Nombre propio"},
    {"assignment.nameLabel", "Nombre para {device}"},
    {"assignment.category", "— Categoría —"},
    {"assignment.categoryLabel", "Categoría para {device}"},
    {"assignment.room", "— Habitación —"},
    {"assignment.roomLabel", "Habitación para {device}"},
    {"error.unreachable", "Dispositivo no accesible."},
    {"error.locked", "Protegido con contraseña — inicia sesión para leerlo y conmutarlo."},
    {"error.wrongPassword", "El dispositivo no aceptó la contraseña."},
    {"error.authUnsupported", "El dispositivo pide un método de inicio de sesión no compatible."},
    {"error.basicRefused",
     "El dispositivo pide ahora la contraseña sin protección, aunque antes la aceptó protegida. "
     "No se ha enviado la contraseña guardada; inicia sesión solo si confías en este "
     "dispositivo."},
    {"error.badJson", "La respuesta a la consulta de estado no era JSON."},
    {"error.badStatus", "Respuesta de estado inesperada."},
    {"error.http", "El dispositivo respondió con HTTP {status}."},
    {"error.unexpected", "Error inesperado."},
    {"empty.title", "No se encontró ningún Shelly en {range}. Causas frecuentes:"},
    {"empty.rangeTitle", "Rango incorrecto."},
    {"empty.rangeText",
     "Los dispositivos suelen estar en una subred distinta de la de este equipo — introduce el "
     "rango directamente, p. ej. 192.168.10.0/24. Analizar la red de túnel de una VPN (p. ej. "
     "172.27.66.0/24) no sirve de nada: allí solo está el extremo remoto, no los dispositivos "
     "que hay detrás."},
    {"empty.vpnTitle", "La VPN envía todo el tráfico por el túnel."},
    {"empty.vpnText",
     "Con AllowedIPs = 0.0.0.0/0 el cliente de WireGuard bloquea además el tráfico fuera del "
     "túnel — con lo que tampoco se llega a la propia red local. Restríngelo en la "
     "configuración de la VPN."},
    {"empty.timeoutTitle", "Los dispositivos responden más despacio que el tiempo límite."},
    {"empty.timeoutText", "Esto puede ocurrir a través de un túnel — repite el análisis."},
    {"cli.usage",
     "Uso: velmora-cli [OPCIONES] COMANDO [ARGUMENTOS]\n"
     "\n"
     "Comandos:\n"
     "  networks                 las redes locales y los rangos que ofrecen\n"
     "  scan [RANGE]             buscar dispositivos (sin rango: en la primera red\n"
     "                           local que se puede analizar)\n"
     "  status ADDRESS           un dispositivo y el estado de sus canales\n"
     "  switch ADDRESS CHANNEL on|off|toggle\n"
     "                           conmutar un canal (contado desde 0) y mostrar el\n"
     "                           estado leído después\n"
     "  switch --project PROJECT NAME on|off|toggle\n"
     "                           conmutar un canal por su nombre en un proyecto\n"
     "  cover ADDRESS ID open|close|stop|POSITION\n"
     "                           abrir, cerrar o detener una persiana, o llevarla a\n"
     "                           una posición (0 cerrada a 100 abierta)\n"
     "  light ADDRESS ID on|off|toggle|BRIGHTNESS\n"
     "                           conmutar una luz, o encenderla con un brillo\n"
     "                           (0 a 100)\n"
     "                           (cover y light también con --project PROJECT NAME)\n"
     "  projects                 los proyectos guardados por la ventana (solo lectura)\n"
     "\n"
     "Opciones:\n"
     "  --json                   un documento JSON en la salida estándar\n"
     "  --timeout MS             tiempo límite de cada petición, en milisegundos\n"
     "  --concurrency N          scan: peticiones simultáneas\n"
     "  --no-status              scan: no leer los canales de los dispositivos\n"
     "  --password-stdin         status, switch, cover, light:\n"
     "                           la contraseña, leída de la entrada estándar\n"
     "  --language LANG          de, en, es, fr o hr (por defecto: del entorno)\n"
     "  --help                   este texto\n"
     "  --version                la versión\n"
     "\n"
     "Estado de salida: 0 éxito, 1 fallo de un dispositivo o de la red, 2 error de uso."},
    {"cli.seeHelp", "«velmora-cli --help» muestra los comandos y las opciones."},
    {"cli.noCommand", "No se indicó ningún comando."},
    {"cli.unknownCommand", "Comando desconocido «{command}»."},
    {"cli.unknownOption", "Opción desconocida «{option}»."},
    {"cli.optionNotHere", "La opción {option} no se aplica a {command}."},
    {"cli.missingValue", "La opción {option} necesita un valor."},
    {"cli.badNumber", "La opción {option} admite un número entero de {min} a {max}, no «{value}»."},
    {"cli.badLanguage", "La opción --language admite de, en, es, fr o hr, no «{value}»."},
    {"cli.missingOperand", "{command} necesita {operand}."},
    {"cli.extraOperand", "Argumento inesperado «{operand}»."},
    {"cli.badAddress", "«{address}» no es una dirección IPv4 como 192.168.1.20."},
    {"cli.badChannel", "«{channel}» no es un número de canal; los canales se cuentan desde 0."},
    {"cli.badAction", "La acción es on, off o toggle, no «{action}»."},
    {"cli.noNetwork",
     "No se puede analizar ninguna red local — indica un rango, p. ej. velmora-cli scan "
     "192.168.1.0/24."},
    {"cli.listingFailed", "No se pueden listar las redes locales: {reason}"},
    {"cli.notShelly", "Ningún dispositivo Shelly responde en {address}."},
    {"cli.otherDevice",
     "En {address} responde otro dispositivo ({found}) que el guardado en el proyecto "
     "({expected}); no se conmutó nada."},
    {"cli.unknownProject", "Ningún proyecto se llama «{name}». Proyectos: {candidates}"},
    {"cli.ambiguousProject",
     "Varios proyectos se llaman «{name}»; indica uno de sus id: {candidates}"},
    {"cli.unknownChannel",
     "Ningún canal se llama «{name}» en el proyecto {project}. Canales: {candidates}"},
    {"cli.ambiguousChannel",
     "Varios canales se llaman «{name}» en el proyecto {project}: {candidates}"},
    {"cli.channel", "canal {id}"},
    {"cli.progress", "Analizando {range} … {done}/{total}"},
    {"cli.noProjects", "Aún no hay proyectos — crea uno en la ventana."},
    {"cli.activeProject", "(activo)"},
    {"cli.room", "habitación: {name}"},
    {"cli.category", "categoría: {name}"},
    {"cli.locked",
     "Protegido con contraseña — no se conoce ninguna contraseña: inicia sesión una vez en la "
     "ventana y deja que la recuerde, o indica una con --password-stdin."},
    {"cli.noPassword",
     "--password-stdin espera la contraseña en la primera línea de la entrada estándar."},
    {"cli.badCoverAction",
     "La acción es open, close, stop o una posición de 0 a 100, no «{action}»."},
    {"cli.badLightAction",
     "La acción es on, off, toggle o un brillo de 0 a 100, no «{action}»."},
    {"cli.cover", "persiana {id}"},
    {"cli.light", "luz {id}"},
    {"cli.meter", "medidor {component} {id}"},
    {"storage.saveFailed",
     "No se pudieron guardar los cambios ({reason}). Se conservan mientras Velmora esté "
     "abierto y se volverá a intentar guardarlos."},
    {"storage.reasonNoSpace", "no queda espacio en el disco"},
    {"storage.reasonAccessDenied", "acceso denegado"},
    {"storage.reasonReadOnly", "la unidad es de solo lectura"},
    {"storage.reasonFolderInTheWay", "hay una carpeta con el mismo nombre en su lugar"},
    {"storage.setAside",
     "No se pudo leer {file}. Se ha conservado como {copy} en {folder} y Velmora se inició sin "
     "su contenido."},
    {"storage.repaired",
     "Algunas partes de {file} no se pudieron leer y se han omitido. El archivo tal como "
     "estaba se conserva como {copy} en {folder}."},
    {"storage.tooLarge",
     "{file} ocupa más de {limit} MB y no se ha leído. Permanece sin cambios en {folder}; "
     "mientras esté ahí, los cambios no se guardan."},
    {"notice.dismiss", "Cerrar"},
    {"field.tooLong", "Demasiado largo: como máximo {max} caracteres."},
    {"rooms.removeNamed", "Quitar la habitación {name}"},
    {"categories.removeNamed", "Quitar la categoría {name}"},
    {"announce.scanStarted", "Análisis de {range} iniciado."},
    {"announce.scanProgress", "{percent} % de las direcciones comprobadas."},
    {"announce.scanFinished", "Análisis terminado. Dispositivos encontrados: {count}."},
    {"announce.rowError", "{device}: {error}"},
    {"undo.button", "Deshacer"},
    {"undo.projectDeleted", "Proyecto «{name}» eliminado."},
    {"undo.deviceRemoved", "{device} quitado del proyecto."},
    {"undo.roomRemoved", "Habitación «{name}» quitada."},
    {"undo.categoryRemoved", "Categoría «{name}» quitada."},
    {"announce.undone", "Deshecho: {what}"},
    {"announce.projectCreated", "Proyecto «{name}» creado."},
    {"announce.deviceAdded", "{device} añadido al proyecto «{project}»."},
    {"announce.signedIn", "Sesión iniciada en {device}."},
    {"announce.signInFailed", "No se pudo iniciar sesión en {device}: {error}"},
}};

// The check runs during compilation, which is possible because ES is constexpr, so a table that
// fails it stops the build instead of showing a wrong text at run time. Order counts as well as
// presence: swapping the "tab.discovery" and "tab.project" entries keeps the same set of keys but
// breaks the required sequence. The condition is about keys, so a translated or misspelt
// placeholder, such as {cuenta} in place of {count}, is not something its message promises to
// catch. Compare placeholders by hand when editing a text.
static_assert(followsKeyList(ES),
              "the es catalogue must hold the keys of MESSAGE_KEYS in their order");

}  // namespace velmora::i18n::catalogues
