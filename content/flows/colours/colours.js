// The flow "colours" (Colours.xml): started with the current colour in "colour", it
// returns the colour chosen. Up and down move through the colours, select chooses the
// focused one and ends the flow; back (or the end key) ends it with the colour
// unchanged.
// (Set on the global object rather than declared with "var", as in mainmenu.js.)
this.Colours = {
    names: ["red", "green", "blue", "yellow"],

    init: function() {
        view.focused = 0;
        for (var i = 0; i < Colours.names.length; ++i) {
            if (Colours.names[i] == view.colour)
                view.focused = i;
        }
        view.upKey = function() { return Colours.move(-1); };
        view.downKey = function() { return Colours.move(1); };
        view.centerSelectKey = function() {
            view.colour = Colours.names[view.focused];
            println("Colours: chose " + view.colour);
            player.href("nav:endflow", false);
            return true;
        };
    },

    shown: function() {
        println("Colours: choose a colour (now " + view.colour + ")");
    },

    move: function(step) {
        var count = Colours.names.length;
        view.focused = (view.focused + step + count) % count;
        println("Colours: focus on " + Colours.names[view.focused]);
        return true;
    }
};
