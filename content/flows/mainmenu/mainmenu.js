// The demo's main menu flow: the main menu (Mainmenu.xml), the messages
// (Messages.xml) with one message (Message.xml), and the contacts (Contacts.xml). Each
// list view moves its focus with up and down and opens the focused entry with select;
// back returns one view (the default key handling in defaultEvents.js). The entry
// "Colour" starts the flow "colours", which returns the colour chosen there.
//
// Key methods are set on the view context ("view"), so they answer only while their
// view is current; the end key of the flow ("flow.endKey") returns to the main menu
// from any view of it.
//
// Moving the focus clicks (scrolling past either end of a list plays the wrap sound),
// and with read-out on in the phone state (voice.readout) the focused entry's name is
// spoken. Choosing an application of a folder asks "uiproxy" to launch it.
//
// The objects are set on the global object ("this.List = ...") rather than declared
// with "var": the player resolves a global name that scripts have not defined through
// the data sources, and a declaration would first ask them for the name.

// A list of entries in the current view. The focus is kept in the view context, so a
// view still has it when the player returns to it.
this.List = {
    attach: function(name, entries, onSelect) {
        view.focused = 0;
        view.upKey = function() { return List.move(name, entries, -1); };
        view.downKey = function() { return List.move(name, entries, 1); };
        view.centerSelectKey = function() {
            onSelect(entries[view.focused], view.focused);
            return true;
        };
    },

    move: function(name, entries, step) {
        var next = view.focused + step;
        if (next >= entries.length)
            uisounds.play("wrap_down");
        else if (next < 0)
            uisounds.play("wrap_up");
        else
            uisounds.play(step > 0 ? "scroll_one_down" : "scroll_one_up");
        view.focused = (next + entries.length) % entries.length;
        var label = List.label(entries[view.focused]);
        println(name + ": focus on " + label);
        if (uisounds.isTTSEnabled())
            uisounds.tts(label);
        return true;
    },

    // An entry is a uid of the main menu (its name from the registry), the id of a
    // label of the view, whose text is shown in the phone's language, or a text of
    // its own.
    label: function(entry) {
        var node = Mainmenu.nodes[entry];
        if (node)
            return String(node.appName);
        var tag = view.tags.getElementById(entry);
        return tag ? String(i18n.translate(tag["#text"])) : entry;
    },

    focusedLabel: function(entries) {
        return List.label(entries[view.focused]);
    }
};

// Opens a document of the demo. Each parameter is [name, value] (passed to the new
// view's context) or [name, value, result] (also copied back into this view's
// result when the new view returns).
function openView(path, newFlow, parameters) {
    var made = [];
    for (var i = 0; i < parameters.length; ++i) {
        var parameter = new Node();
        parameter.name = parameters[i][0];
        parameter.value = parameters[i][1];
        if (parameters[i].length > 2)
            parameter.result = parameters[i][2];
        made.push(parameter);
    }
    var uri = "local://vesk/flows/" + path;
    if (made.length == 0)
        player.href(uri, newFlow);
    else if (made.length == 1)
        player.href(uri, newFlow, null, made[0]);
    else
        player.href(uri, newFlow, null, made[0], made[1]);
}

this.Mainmenu = {
    // The top level of the phone's application registry ("mainmenu"), in its
    // order: the uid of each entry, and its node by uid. Messages, Contacts and
    // Colour open the demo's views, a folder shows what it holds.
    entries: [],
    nodes: {},

    load: function() {
        mainmenu.refresh();
        var all = mainmenu.ALL;
        Mainmenu.entries.length = 0;
        Mainmenu.nodes = {};
        for (var i = 0; i < all.length; ++i) {
            var uid = String(all[i].uid);
            Mainmenu.entries.push(uid);
            Mainmenu.nodes[uid] = all[i];
        }
    },

    // The entries' names in order, as one line.
    list: function(node) {
        var labels = [];
        for (var i = 0; i < node.length; ++i)
            labels.push(String(node[i].appName));
        return labels.join(", ");
    },

    init: function() {
        Mainmenu.load();
        view.colour = "blue";
        Mainmenu.showTopLevel(0);
        view.endKey = function() {
            println("Mainmenu: end key, closing");
            player.kill();
            return true;
        };
        flow.endKey = function() {
            player.rewind();
            return true;
        };
        // The phone's language changed (vesk-phonectl set phone.language de): the
        // texts follow at once.
        view.starKey = function() {
            i18n.languageChanged();
            var text = i18n.translate("language changed, focus on %1").arg(List.focusedLabel(Mainmenu.entries));
            println("Mainmenu: " + text);
            return true;
        };
        println("Mainmenu: init");
        println("Mainmenu: " + mainmenu.view + " of " + Mainmenu.list(mainmenu));
    },

    // The top level's entries, with the focus on the one given.
    showTopLevel: function(focused) {
        Mainmenu.folder = null;
        List.attach("Mainmenu", Mainmenu.entries, Mainmenu.open);
        view.focused = focused < Mainmenu.entries.length ? focused : 0;
        // The main menu is where the phone starts: there is nothing to go back to.
        view.backKey = function() {
            uisounds.play("softkey");
            println("Mainmenu: already at the main menu");
            return true;
        };
    },

    // The folder whose entries the list shows; null at the top level.
    folder: null,

    // The registry changed the top level since it was made.
    reload: function() {
        Mainmenu.load();
        if (!Mainmenu.folder && view.focused >= Mainmenu.entries.length)
            view.focused = 0;
        println("Mainmenu: " + mainmenu.view + " of " + Mainmenu.list(mainmenu));
    },

    shown: function() {
        if (mainmenu.dirty)
            Mainmenu.reload();
        println("Mainmenu: shown, focus on " + List.focusedLabel(Mainmenu.entries));
    },

    returned: function() {
        println("Mainmenu: colour is " + view.colour);
    },

    open: function(entry) {
        if (entry == "messages")
            openView("mainmenu/Messages.xml", false, []);
        else if (entry == "contacts")
            openView("mainmenu/Contacts.xml", false, []);
        else if (entry == "colour")
            openView("colours/Colours.xml", true, [["colour", view.colour, "colour"]]);
        else if (entry == "skin")
            Mainmenu.switchSkin();
        else if (Mainmenu.nodes[entry].folder)
            Mainmenu.openFolder(Mainmenu.nodes[entry]);
        else
            println("Mainmenu: " + List.label(entry) + " is not opened here");
    },

    // The entry "Skin": the player's skin goes from "default" to "blue" and back. The
    // resource manager tells the player, which draws every view in the new skin from
    // the next frame on.
    switchSkin: function() {
        var next = String(resourcemgr.currentSkin.name) == "blue" ? "default" : "blue";
        resourcemgr.setSkin(next);
        println("Mainmenu: skin is " + String(resourcemgr.currentSkin.name));
    },

    // A folder shows what it holds (a folder that the registry changed is read
    // again), and the list moves into it: select launches the focused application,
    // back returns to the top level.
    openFolder: function(folder) {
        if (folder.dirty)
            folder.refresh();
        var all = folder.ALL;
        println("Mainmenu: " + String(folder.appName) + " holds " + Mainmenu.list(all));
        if (all.length == 0)
            return;
        var uids = [];
        for (var i = 0; i < all.length; ++i) {
            var uid = String(all[i].uid);
            uids.push(uid);
            Mainmenu.nodes[uid] = all[i];
        }
        var topFocus = Mainmenu.folder ? 0 : view.focused;
        uisounds.play("child_menu");
        Mainmenu.folder = folder;
        List.attach("Mainmenu", uids, Mainmenu.choose);
        view.backKey = function() {
            uisounds.play("parent_menu");
            Mainmenu.showTopLevel(topFocus);
            println("Mainmenu: shown, focus on " + List.focusedLabel(Mainmenu.entries));
            return true;
        };
    },

    // An entry of a folder: a folder opens, an application is launched by the
    // application manager (its registry command runs beside the player).
    choose: function(uid) {
        var node = Mainmenu.nodes[uid];
        if (node.folder) {
            Mainmenu.openFolder(node);
            return;
        }
        uisounds.play("select");
        var launched = uiproxy.launch.Application(uid);
        println("Mainmenu: launching " + List.label(uid) + (launched ? "" : " failed"));
    }
};

// What the phone's application registry tells the main menu (posted by "mainmenu").
this.CH_MainMenu = {
    signalAppAdded: function() {
        println("Mainmenu: an application was added");
        Mainmenu.reload();
    },
    signalCardPlugged: function() {
        println("Mainmenu: memory card inserted");
    },
    signalCardUnplugged: function() {
        println("Mainmenu: memory card removed");
    }
};

this.Messages = {
    senders: ["Ann", "Bob"],
    texts: ["See you at six", "Lunch tomorrow?"],

    init: function() {
        List.attach("Messages", Messages.senders, function(sender, index) {
            openView("mainmenu/Message.xml", false,
                     [["from", sender], ["text", Messages.texts[index]]]);
        });
    },

    shown: function() {
        println("Messages: shown, focus on " + List.focusedLabel(Messages.senders));
    }
};

this.Message = {
    shown: function() {
        println("Message from " + view.from + ": " + view.text);
    }
};

this.Contacts = {
    entries: ["Ann", "Bob", "Carol"],

    init: function() {
        List.attach("Contacts", Contacts.entries, function(name) {
            println("Contacts: calling " + name);
        });
    },

    shown: function() {
        println("Contacts: shown, focus on " + List.focusedLabel(Contacts.entries));
    }
};
