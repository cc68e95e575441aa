// The flow "colours" (Colours.xml): started with the current colour in "colour", it
// returns the colour chosen. The view's list shows the colours (a data node made
// here) with the current one selected; up and down move the list's focus, select
// chooses the focused colour and ends the flow; back (or the end key) ends it with
// the colour unchanged. While the view's frame does not show the list, the keys reach
// the view and move the list's focus from here.
// (Set on the global object rather than declared with "var", as in mainmenu.js.)
this.Colours = {
    names: ["red", "green", "blue", "yellow"],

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
        view.upKey = function() { return Colours.move(-1); };
        view.downKey = function() { return Colours.move(1); };
        view.centerSelectKey = function() {
            Colours.chosen();
            return true;
        };
    },

    shown: function() {
        Colours.list().focusedIndex = view.focused;
        println("Colours: choose a colour (now " + view.colour + ")");
    },

    move: function(step) {
        var count = Colours.names.length;
        Colours.list().focusedIndex = (Colours.list().focusedIndex + step + count) % count;
        return true;
    },

    // The list's "focus" handler.
    focused: function() {
        var index = Colours.list().focusedIndex;
        if (index == view.focused)
            return;
        view.focused = index;
        println("Colours: focus on " + String(Colours.list().focusedItem.label));
    },

    // The list's "select" handler: the focused colour is chosen.
    chosen: function() {
        view.colour = String(Colours.list().focusedItem.label);
        println("Colours: chose " + view.colour);
        player.href("nav:endflow", false);
    }
};
