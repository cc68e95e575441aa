// The flow "colours" (Colours.xml): started with the current colour in "colour", it
// returns the colour chosen. The view's list shows the colours (a data node made
// here) with the current one selected; up and down move the list's focus, select
// chooses the focused colour and opens the confirm view (Confirm.xml), which draws
// it: its soft key "Choose" ends the flow with it, back returns to the list. Back from the
// list (or the end key) ends the flow with the colour unchanged.
// (Set on the global object rather than declared with "var", as in mainmenu.js.)
this.Colours = {
    names: ["red", "green", "blue", "yellow"],
    // The list's widget moved or chose on the key now released; the script moves.
    keyTaken: false,
    moving: false,

    taken: function() {
        var taken = Colours.keyTaken;
        Colours.keyTaken = false;
        return taken;
    },

    list: function() {
        return view.tags.getElementById("colours");
    },

    init: function() {
        view.colours = new Node();
        view.chosen = new Node();
        view.focused = 0;
        for (var i = 0; i < Colours.names.length; ++i) {
            var item = new Node();
            item.label = Colours.names[i];
            view.colours.append(item);
            if (Colours.names[i] == view.colour) {
                view.focused = i;
                view.chosen.append(item);
            }
        }
        // The list's widget moves and chooses on the key's press; the view hears the
        // release after it and only does what the list did not (the wrap past either
        // end, and everything when no skin draws the list).
        view.upKey = function() { return Colours.taken() || Colours.move(-1); };
        view.downKey = function() { return Colours.taken() || Colours.move(1); };
        view.centerSelectKey = function() {
            if (!Colours.taken())
                Colours.choose();
            return true;
        };
    },

    shown: function() {
        Colours.list().focusedIndex = view.focused;
        Colours.keyTaken = false;
        println("Colours: choose a colour (now " + view.colour + ")");
    },

    move: function(step) {
        var count = Colours.names.length;
        Colours.moving = true;
        Colours.list().focusedIndex = (Colours.list().focusedIndex + step + count) % count;
        Colours.moving = false;
        return true;
    },

    // The list's "focus" handler.
    focused: function() {
        var index = Colours.list().focusedIndex;
        if (index == view.focused)
            return;
        if (!Colours.moving)
            Colours.keyTaken = true;
        view.focused = index;
        println("Colours: focus on " + String(Colours.list().focusedItem.label));
    },

    // The list's "select" handler: the focused colour is chosen and shown in the
    // confirm view, which hands it back here (and so out of the flow) when it ends.
    chosen: function() {
        Colours.keyTaken = true;
        Colours.choose();
    },

    choose: function() {
        var name = String(Colours.list().focusedItem.label);
        println("Colours: chose " + name);
        var colour = new Node();
        colour.name = "colour";
        colour.value = name;
        colour.result = "colour";
        player.href("local://vesk/flows/colours/Confirm.xml", false, null, colour);
    }
};

// The confirm view: the canvas draws the colour passed in "colour". It is chosen with
// the soft key "Choose" rather than select: the release of the select that opened the
// view may reach it.
this.Confirm = {
    shown: function() {
        println("Confirm: " + view.colour + ", Choose (F9) returns it");
    },

    // The soft key "Choose": the flow ends with the colour shown.
    choose: function() {
        println("Confirm: returning " + view.colour);
        player.href("nav:endflow", false);
    }
};
