// The demo's system events: asked first for every key name and player event, so
// what is defined here holds in every view and flow.
println("systemEvents.js: system events ready");

// The phone's language changed: the texts are read again and every view redraws.
systemEvents.languageChanged = function() {
    player.loadString();
    return true;
};

// The phone's theme changed (vesk-phonectl set theme.skinpath .../blue): the resource
// manager takes the skin that the theme's skin folder names, and every view follows.
systemEvents.themeChanged = function() {
    println("systemEvents.js: theme changed");
    resourcemgr.velmThemeChanged();
    return true;
};

// The status bar's phone status: a status node calls its "handle" with the event
// type, the new value and an icon name whenever its value changes. The bar is not
// drawn yet, so the demo prints what it would show.
var statusInfo = statusbar.systeminfo;
statusInfo.battery.handle = function(type, value, icon) {
    println("Status bar: battery " + value + "%");
};
statusInfo.charger.handle = function(type, value, icon) {
    println("Status bar: charger " + (value == 0 ? "connected" : "not connected"));
};
statusInfo.messages.handle = function(type, value, icon) {
    println("Status bar: messages " + (value > 0 ? "waiting (" + value + ")" : "none"));
};
statusInfo.bluetooth.handle = function(type, value, icon) {
    println("Status bar: Bluetooth " + (["off", "on", "hidden", "connected"][value] || value));
};
statusInfo.initMainHeader();

// The network: flight mode, the signal bars, roaming and the packet-data indicators.
statusInfo.network.handle = function(type, value, icon) {
    var names = {};
    names[statusInfo.AIRPLANE] = "flight mode";
    names[statusInfo.SIGNAL] = "signal";
    names[statusInfo.ROAMING] = "roaming";
    names[statusInfo.GPRS] = "GPRS";
    names[statusInfo.EDGE] = "EDGE";
    names[statusInfo.THREEG] = "3G";
    names[statusInfo.WIFISIGNAL] = "Wi-Fi signal";
    names[statusInfo.CSDCALL] = "data call";
    names[statusInfo.VOICECALL] = "voice call";
    println("Status bar: " + (names[type] || type) + " " + value);
};
statusInfo.network.initMainHeader();
