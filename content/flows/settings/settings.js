// The settings screen (Settings.xml). Each row is a leaf of the "settings" tree: its
// name comes from the settings' string map, its value from the node. Select on the
// brightness steps it through 1 to 9, on the ring profile through 1 to 5; the node
// writes the new value into its file and the row shows it.
// (Set on the global object rather than declared with "var", as in mainmenu.js.)
this.SettingsScreen = {
    entries: [
        { path: ["Display", "brightness"], steps: 9 },
        { path: ["Phone", "Profiles", "current"], steps: 5 },
        { path: ["Phone", "Date_Time", "date_format"] },
        { path: ["Display", "Themes", "current"] },
        { path: ["Display", "Wallpaper", "current"] }
    ],
    // The list's widget moved or chose on the key now released; the script moves.
    keyTaken: false,
    moving: false,

    list: function() {
        return view.tags.getElementById("entries");
    },

    node: function(path) {
        var node = settings;
        for (var i = 0; i < path.length && node; ++i)
            node = node[path[i]];
        return node;
    },

    label: function(entry) {
        var path = entry.path;
        var parent = SettingsScreen.node(path.slice(0, path.length - 1));
        var own = String(parent.strings[path[path.length - 1]]);
        return own == "Current" ? String(parent.strings[path[path.length - 2]]) : own;
    },

    // The value as the row shows it: a picture's path by its file name.
    value: function(entry) {
        var node = SettingsScreen.node(entry.path);
        var value = node ? node.value : undefined;
        if (value === undefined || value === null)
            return "(none)";
        var text = String(value);
        return text.substring(text.lastIndexOf("/") + 1);
    },

    line: function(entry) {
        return SettingsScreen.label(entry) + " = " + SettingsScreen.value(entry);
    },

    init: function() {
        var entries = SettingsScreen.entries;
        view.rows = new Node();
        for (var i = 0; i < entries.length; ++i) {
            var row = new Node();
            row.label = SettingsScreen.label(entries[i]);
            row.value = SettingsScreen.value(entries[i]);
            view.rows.append(row);
            println("Settings: " + SettingsScreen.line(entries[i]));
        }
        view.focused = 0;
        // The list's widget moves and chooses on the key's press; the view hears the
        // release after it and only does what the list did not (the wrap past either
        // end, and everything when no skin draws the list).
        view.upKey = function() { return SettingsScreen.taken() || SettingsScreen.move(-1); };
        view.downKey = function() { return SettingsScreen.taken() || SettingsScreen.move(1); };
        view.centerSelectKey = function() {
            if (!SettingsScreen.taken())
                SettingsScreen.change();
            return true;
        };
    },

    shown: function() {
        SettingsScreen.list().focusedIndex = view.focused;
        SettingsScreen.keyTaken = false;
        println("Settings: shown, focus on " + SettingsScreen.label(SettingsScreen.entries[view.focused]));
    },

    taken: function() {
        var taken = SettingsScreen.keyTaken;
        SettingsScreen.keyTaken = false;
        return taken;
    },

    move: function(step) {
        var count = SettingsScreen.entries.length;
        SettingsScreen.moving = true;
        SettingsScreen.list().focusedIndex = (SettingsScreen.list().focusedIndex + step + count) % count;
        SettingsScreen.moving = false;
        return true;
    },

    // The list's "focus" handler.
    focused: function() {
        var index = SettingsScreen.list().focusedIndex;
        if (index == view.focused)
            return;
        if (!SettingsScreen.moving)
            SettingsScreen.keyTaken = true;
        view.focused = index;
        println("Settings: focus on " + SettingsScreen.label(SettingsScreen.entries[index]));
    },

    // The list's "select" handler.
    selected: function() {
        SettingsScreen.keyTaken = true;
        SettingsScreen.change();
    },

    // The focused setting takes its next value; its row shows what the node now holds.
    change: function() {
        var entry = SettingsScreen.entries[view.focused];
        var node = SettingsScreen.node(entry.path);
        if (!entry.steps || !node)
            return;
        node.value = String(Number(node.value) % entry.steps + 1);
        // The list draws its rows again only when told.
        SettingsScreen.list().focusedItem.value = SettingsScreen.value(entry);
        SettingsScreen.list().refreshTag();
        println("Settings: " + SettingsScreen.line(entry));
    }
};
