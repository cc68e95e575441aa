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

// The status bar's phone status is drawn by the status bar's own skin
// (skins/default/view/statusbar.svg): its script gives the status nodes of
// "statusbar.systeminfo" their "handle".
