// The settings screen (Settings.xml). Each entry is a leaf of the "settings" tree;
// its label comes from the settings' string map, its value from the node. Select on
// the brightness steps it through 1 to 9, on the ring profile through 1 to 5; the
// node writes the new value into its file.
// (Set on the global object rather than declared with "var", as in mainmenu.js.)
this.SettingsScreen = {
    entries: [
        { path: ["Display", "brightness"], steps: 9 },
        { path: ["Phone", "Profiles", "current"], steps: 5 },
        { path: ["Phone", "Date_Time", "date_format"] },
        { path: ["Display", "Themes", "current"] },
        { path: ["Display", "Wallpaper", "current"] }
    ],

    node: function(entry) {
        var node = settings;
        for (var i = 0; i < entry.path.length && node; ++i)
            node = node[entry.path[i]];
        return node;
    },

    label: function(entry) {
        var node = SettingsScreen.node(entry);
        var parent = SettingsScreen.node({ path: entry.path.slice(0, entry.path.length - 1) });
        var own = String(parent.strings[entry.path[entry.path.length - 1]]);
        return own == "Current" ? String(parent.strings[entry.path[entry.path.length - 2]]) : own;
    },

    line: function(entry) {
        var node = SettingsScreen.node(entry);
        var value = node ? node.value : undefined;
        return SettingsScreen.label(entry) + " = " + (value === undefined || value === null ? "(none)" : value);
    },

    init: function() {
        view.focused = 0;
        var entries = SettingsScreen.entries;
        view.upKey = function() { return SettingsScreen.move(-1); };
        view.downKey = function() { return SettingsScreen.move(1); };
        view.centerSelectKey = function() {
            var entry = entries[view.focused];
            var node = SettingsScreen.node(entry);
            if (!entry.steps || !node)
                return true;
            node.value = String(Number(node.value) % entry.steps + 1);
            println("Settings: " + SettingsScreen.line(entry));
            return true;
        };
        for (var i = 0; i < entries.length; ++i)
            println("Settings: " + SettingsScreen.line(entries[i]));
    },

    shown: function() {
        println("Settings: shown, focus on " + SettingsScreen.label(SettingsScreen.entries[view.focused]));
    },

    move: function(step) {
        var count = SettingsScreen.entries.length;
        view.focused = (view.focused + step + count) % count;
        println("Settings: focus on " + SettingsScreen.label(SettingsScreen.entries[view.focused]));
        return true;
    }
};
