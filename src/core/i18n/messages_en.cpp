// The English message catalogue.

#include "core/i18n/catalogues.hpp"

namespace velmora::i18n::catalogues {

constexpr Catalogue EN{{
    {"language.label", "Language"},
    {"tab.discovery", "Discover"},
    {"tab.project", "Project"},
    {"project.label", "Project:"},
    {"project.none", "— none —"},
    {"project.rename", "Rename project"},
    {"project.newPlaceholder", "New project"},
    {"project.newLabel", "Name of the new project"},
    {"project.create", "Create"},
    {"project.delete", "Delete project"},
    {"project.deleteConfirm", "Really delete?"},
    {"project.devices", "Devices ({count})"},
    {"project.refresh", "Refresh status"},
    {"project.noDevices",
     "No devices in this project yet. Scan the network on the “Discover” tab and add devices — "
     "they are then stored permanently."},
    {"project.noProject",
     "No project selected. Create one: only a project stores devices, rooms and names "
     "permanently."},
    {"rooms.label", "Rooms:"},
    {"rooms.remove", "Remove room"},
    {"rooms.addPlaceholder", "Add room"},
    {"rooms.addLabel", "New room"},
    {"categories.label", "Categories:"},
    {"categories.remove", "Remove category"},
    {"categories.addPlaceholder", "Add category"},
    {"categories.addLabel", "New category"},
    {"scan.rangeLabel", "Scan range"},
    {"scan.start", "Find devices"},
    {"scan.running", "Searching …"},
    {"scan.presets", "Your networks:"},
    {"scan.presetBlocked", "Cannot be scanned: {reason}"},
    {"scan.noNetworks", "No local networks found — enter a range manually."},
    {"scan.reasonNoHosts", "no device addresses"},
    {"scan.reasonTooLarge", "too large"},
    {"range.empty", "Enter a range, e.g. 192.168.1.0/24"},
    {"range.invalid", "Invalid range. Example: 192.168.1.0/24"},
    {"range.noHosts", "A /{prefix} contains no device addresses — there is nothing to find here."},
    {"range.tooLarge",
     "Range too large ({hosts} addresses, {max} allowed). Choose a smaller one, e.g. /24."},
    {"range.notPrivate", "Private networks only: 10.x, 172.16–31.x, 192.168.x or 100.64–127.x."},
    {"group.by", "Group by:"},
    {"group.room", "Room"},
    {"group.category", "Category"},
    {"group.none", "no grouping"},
    {"group.unassignedRoom", "No room"},
    {"group.unassignedCategory", "No category"},
    {"device.channel", "Channel {number}"},
    {"device.generation", "Gen {generation}"},
    {"device.protected", "Password protected"},
    {"device.on", "On"},
    {"device.off", "Off"},
    {"device.turnOn", "On"},
    {"device.turnOff", "Off"},
    {"device.toggle", "Toggle"},
    {"device.coverNumber", "Cover {number}"},
    {"device.lightNumber", "Light {number}"},
    {"device.meterNumber", "Meter {number}"},
    {"device.power", "{value} W"},
    {"device.percent", "{value}%"},
    {"format.decimalSeparator", "."},
    {"format.groupSeparator", ","},
    {"cover.open", "Open"},
    {"cover.stop", "Stop"},
    {"cover.close", "Close"},
    {"cover.stateOpen", "Open"},
    {"cover.stateClosed", "Closed"},
    {"cover.stateOpening", "Opening"},
    {"cover.stateClosing", "Closing"},
    {"cover.stateStopped", "Stopped"},
    {"cover.stateCalibrating", "Calibrating"},
    {"cover.position", "Position"},
    {"light.brightness", "Brightness"},
    {"meter.power", "Power"},
    {"meter.phase", "Phase {phase}"},
    {"meter.total", "Total"},
    {"device.loading", "Reading status …"},
    {"device.retry", "Try again"},
    {"device.unsupported", "Detected, not controllable"},
    {"device.unsupportedWith", "Detected, not controllable ({kinds})"},
    {"device.vendor", "Manufacturer"},
    {"device.add", "Add to project"},
    {"device.added", "In project"},
    {"device.remove", "Remove"},
    {"signIn.open", "Sign in"},
    {"signIn.label", "Sign in to {device}"},
    {"signIn.user", "User name"},
    {"signIn.password", "Password"},
    {"signIn.remember", "Remember on this computer"},
    {"signIn.submit", "Sign in"},
    {"signIn.busy", "Signing in …"},
    {"signIn.cancel", "Cancel"},
    {"signIn.forget", "Forget password"},
    {"signIn.notStored",
     "The password could not be stored on this computer; it is kept until the program closes."},
    {"signIn.badUser", "The user name must not be empty or contain a colon."},
    {"signIn.emptyPassword", "Please enter the password."},
    {"discovery.noProject",
     "No active project — create one on the “Project” tab, then found devices can be added."},
    {"assignment.namePlaceholder", "Custom name"},
    {"assignment.nameLabel", "Name for {device}"},
    {"assignment.category", "— Category —"},
    {"assignment.categoryLabel", "Category for {device}"},
    {"assignment.room", "— Room —"},
    {"assignment.roomLabel", "Room for {device}"},
    {"error.unreachable", "Device not reachable."},
    {"error.locked", "Password protected — sign in to read and switch it."},
    {"error.wrongPassword", "The device did not accept the password."},
    {"error.authUnsupported", "The device asks for a sign-in method that is not supported."},
    {"error.basicRefused",
     "The device now asks for the password unprotected, although it accepted it protected "
     "before. The remembered password was not sent; sign in only if you trust this device."},
    {"error.badJson", "The status response was not JSON."},
    {"error.badStatus", "Unexpected status response."},
    {"error.http", "Device responded with HTTP {status}."},
    {"error.unexpected", "Unexpected error."},
    {"empty.title", "No Shelly found in {range}. Common causes:"},
    {"empty.rangeTitle", "Wrong range."},
    {"empty.rangeText",
     "Devices often live in a different subnet than this computer — enter the range directly, "
     "e.g. 192.168.10.0/24. Scanning a VPN tunnel network (e.g. 172.27.66.0/24) achieves "
     "nothing: only the remote endpoint lives there, not the devices behind it."},
    {"empty.vpnTitle", "The VPN routes all traffic into the tunnel."},
    {"empty.vpnText",
     "With AllowedIPs = 0.0.0.0/0 the WireGuard client also blocks untunneled traffic — which "
     "cuts off your own LAN as well. Narrow it down in the VPN configuration."},
    {"empty.timeoutTitle", "Devices answer slower than the time limit."},
    {"empty.timeoutText", "This can happen through a tunnel — run the scan again."},
    {"cli.usage",
     "Usage: velmora-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
     "\n"
     "Commands:\n"
     "  networks                 the local networks and the ranges they offer\n"
     "  scan [RANGE]             find devices (default: the first local network that\n"
     "                           can be scanned)\n"
     "  status ADDRESS           a device and the state of its channels\n"
     "  switch ADDRESS CHANNEL on|off|toggle\n"
     "                           switch a channel (counted from 0) and show the state\n"
     "                           read back\n"
     "  switch --project PROJECT NAME on|off|toggle\n"
     "                           switch a channel by its name in a project\n"
     "  cover ADDRESS ID open|close|stop|POSITION\n"
     "                           open, close or stop a cover, or move it to a\n"
     "                           position (0 closed to 100 open)\n"
     "  light ADDRESS ID on|off|toggle|BRIGHTNESS\n"
     "                           switch a light, or turn it on at a brightness\n"
     "                           (0 to 100)\n"
     "                           (cover and light also with --project PROJECT NAME)\n"
     "  projects                 the projects saved by the window (read only)\n"
     "\n"
     "Options:\n"
     "  --json                   one JSON document on standard output\n"
     "  --timeout MS             time limit of each device request, in milliseconds\n"
     "  --concurrency N          scan: requests at once\n"
     "  --no-status              scan: do not read the channels of the devices found\n"
     "  --password-stdin         status, switch, cover, light:\n"
     "                           the password, read from standard input\n"
     "  --language LANG          de, en, es, fr or hr (default: from the environment)\n"
     "  --help                   this text\n"
     "  --version                the version\n"
     "\n"
     "Exit status: 0 success, 1 a device or network failure, 2 a usage error."},
    {"cli.seeHelp", "Run “velmora-cli --help” for the commands and options."},
    {"cli.noCommand", "No command given."},
    {"cli.unknownCommand", "Unknown command “{command}”."},
    {"cli.unknownOption", "Unknown option “{option}”."},
    {"cli.optionNotHere", "The option {option} does not apply to {command}."},
    {"cli.missingValue", "The option {option} needs a value."},
    {"cli.badNumber",
     "The option {option} takes a whole number from {min} to {max}, not “{value}”."},
    {"cli.badLanguage", "The option --language takes de, en, es, fr or hr, not “{value}”."},
    {"cli.missingOperand", "{command} needs {operand}."},
    {"cli.extraOperand", "Unexpected argument “{operand}”."},
    {"cli.badAddress", "“{address}” is not an IPv4 address such as 192.168.1.20."},
    {"cli.badChannel", "“{channel}” is not a channel number; channels are counted from 0."},
    {"cli.badAction", "The action is on, off or toggle, not “{action}”."},
    {"cli.noNetwork",
     "No local network can be scanned — give a range, e.g. velmora-cli scan 192.168.1.0/24."},
    {"cli.listingFailed", "The local networks cannot be listed: {reason}"},
    {"cli.notShelly", "No Shelly device answers at {address}."},
    {"cli.otherDevice",
     "At {address} another device ({found}) answers than the one saved in the project "
     "({expected}); nothing was switched."},
    {"cli.unknownProject", "No project is named “{name}”. Projects: {candidates}"},
    {"cli.ambiguousProject",
     "Several projects are named “{name}”; give one of their ids: {candidates}"},
    {"cli.unknownChannel",
     "No channel is named “{name}” in the project {project}. Channels: {candidates}"},
    {"cli.ambiguousChannel",
     "Several channels are named “{name}” in the project {project}: {candidates}"},
    {"cli.channel", "channel {id}"},
    {"cli.progress", "Scanning {range} … {done}/{total}"},
    {"cli.noProjects", "No projects yet — create one in the window."},
    {"cli.activeProject", "(active)"},
    {"cli.room", "room: {name}"},
    {"cli.category", "category: {name}"},
    {"cli.locked",
     "Password protected — no password is known for it: sign in once in the window and let it "
     "remember the password, or give one with --password-stdin."},
    {"cli.noPassword",
     "--password-stdin expects the password as the first line of standard input."},
    {"cli.badCoverAction",
     "The action is open, close, stop or a position from 0 to 100, not “{action}”."},
    {"cli.badLightAction",
     "The action is on, off, toggle or a brightness from 0 to 100, not “{action}”."},
    {"cli.cover", "cover {id}"},
    {"cli.light", "light {id}"},
    {"cli.meter", "meter {component} {id}"},
    {"storage.saveFailed",
     "Your changes could not be saved ({reason}). They are kept while Velmora is open, and "
     "saving is tried again."},
    {"storage.reasonNoSpace", "no space left on the disk"},
    {"storage.reasonAccessDenied", "access denied"},
    {"storage.reasonReadOnly", "the drive is read-only"},
    {"storage.reasonFolderInTheWay", "a folder of the same name is in the way"},
    {"storage.setAside",
     "{file} could not be read. It was kept as {copy} in {folder}, and Velmora started without "
     "its content."},
    {"storage.repaired",
     "Parts of {file} could not be read and were left out. The file as it was is kept as "
     "{copy} in {folder}."},
    {"storage.tooLarge",
     "{file} is larger than {limit} MB and was not read. It stays unchanged in {folder}, and "
     "changes are not saved while it is there."},
    {"notice.dismiss", "Dismiss"},
    {"field.tooLong", "Too long: at most {max} characters."},
    {"rooms.removeNamed", "Remove room {name}"},
    {"categories.removeNamed", "Remove category {name}"},
    {"announce.scanStarted", "Scan of {range} started."},
    {"announce.scanProgress", "{percent}% of the addresses checked."},
    {"announce.scanFinished", "Scan finished. Devices found: {count}."},
    {"announce.rowError", "{device}: {error}"},
    {"undo.button", "Undo"},
    {"undo.projectDeleted", "Project “{name}” deleted."},
    {"undo.deviceRemoved", "{device} removed from the project."},
    {"undo.roomRemoved", "Room “{name}” removed."},
    {"undo.categoryRemoved", "Category “{name}” removed."},
    {"announce.undone", "Undone: {what}"},
    {"announce.projectCreated", "Project “{name}” created."},
    {"announce.deviceAdded", "{device} added to the project “{project}”."},
    {"announce.signedIn", "Signed in to {device}."},
    {"announce.signInFailed", "Sign-in to {device} failed: {error}"},
}};

// Also catches a forgotten entry. The array has a fixed size of MESSAGE_COUNT, so with
// project.label left out, index 3 would hold project.none and the comparison would fail there;
// with the last entry left out, the final element would have an empty key and fail in the same
// way. One entry too many is already refused by the array's initialiser. When a key is added, this
// assertion and its counterparts in the other catalogues fail until each has the entry in its
// place.
static_assert(followsKeyList(EN),
              "the en catalogue must hold the keys of MESSAGE_KEYS in their order");

}  // namespace velmora::i18n::catalogues
