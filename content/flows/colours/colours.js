// The flow "colours" (Colours.xml): started with the current colour in "colour", it
// returns the colour chosen. Up and down move through the colours, which the
// view's drawing shows; the button (select) chooses the colour shown, and select
// once more on the chosen colour ends the flow with it. Back (or the end key) ends
// it with the colour unchanged.
// (Set on the global object rather than declared with "var", as in mainmenu.js.)
this.Colours = {
    names: ["red", "green", "blue", "yellow"],
    chosen: "",

    init: function() {
        // The script is loaded once: a choice of an earlier visit is forgotten.
        Colours.chosen = "";
        view.focused = 0;
        for (var i = 0; i < Colours.names.length; ++i) {
            if (Colours.names[i] == view.colour)
                view.focused = i;
        }
        view.upKey = function() { return Colours.move(-1); };
        view.downKey = function() { return Colours.move(1); };
    },

    shown: function() {
        println("Colours: choose a colour (now " + view.colour + ")");
    },

    // What the drawing binds: the chip to show (the id of its shape), the colour's name and whether it is
    // the one chosen.
    focusedName: function() { return Colours.names[view.focused]; },
    chip: function() { return Colours.focusedName(); },
    state: function() { return Colours.chosen == Colours.focusedName() ? "chosen" : ""; },

    move: function(step) {
        var count = Colours.names.length;
        view.focused = (view.focused + step + count) % count;
        println("Colours: focus on " + Colours.names[view.focused]);
        view.tags.swatch.refreshTag();
        return true;
    },

    // The button's select: the first press chooses the colour shown, a press on the
    // colour already chosen returns it.
    choose: function() {
        var name = Colours.focusedName();
        if (Colours.chosen == name) {
            view.colour = name;
            player.href("nav:endflow", false);
            return;
        }
        Colours.chosen = name;
        println("Colours: chose " + name + ", select again to return it");
        view.tags.swatch.refreshTag();
    }
};
