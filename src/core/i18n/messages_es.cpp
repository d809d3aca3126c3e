// The Spanish message catalogue.

#include "core/i18n/catalogues.hpp"

namespace velmora::i18n::catalogues {

constinit const Catalogue ES{{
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
    {"device.loading", "Consultando estado …"},
    {"device.retry", "Reintentar"},
    {"device.unsupported", "Detectado, no controlable"},
    {"device.unsupportedWith", "Detectado, no controlable ({kinds})"},
    {"device.vendor", "Fabricante"},
    {"device.add", "Añadir al proyecto"},
    {"device.added", "En el proyecto"},
    {"device.remove", "Quitar"},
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
    {"error.locked", "Protegido con contraseña — el inicio de sesión aún no está implementado."},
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
    {"storage.saveFailed",
     "No se pudieron guardar los cambios ({reason}). Se conservan mientras Velmora esté "
     "abierto y se volverá a intentar guardarlos."},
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
}};

}  // namespace velmora::i18n::catalogues
