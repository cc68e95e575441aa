// The demo's main menu flow: the main menu (Mainmenu.xml), the messages
// (Messages.xml) with one message (Message.xml), and the contacts (Contacts.xml). Each
// view shows a "list" (the main menu's entries are its "item" children, the messages
// and contacts come from a data node this script makes); up and down move the list's
// focus and select opens the focused entry; back returns one view (the default key
// handling in defaultEvents.js). The entry
// "Colour" starts the flow "colours", which returns the colour chosen there.
//
// Key methods and the focus that a view had are set on the view context ("view"), so
// they answer only while their view is current; the end key of the flow ("flow.endKey") returns to the main menu
// from any view of it.
//
// Moving the focus clicks (scrolling past either end of a list plays the wrap sound),
// and with read-out on in the phone state (voice.readout) the focused entry's name is
// spoken. The main menu's list shows the registry's root folder, or the folder
// opened, as a list or as a grid of icons (the registry's view mode); choosing an
// application of a folder asks "uiproxy" to launch it.
//
// listData, which makes the messages' and contacts' data nodes, comes from the
// flows' shared script (common/lists.js), which each view loads first.
//
// The objects are set on the global object ("this.List = ...") rather than declared
// with "var": the player resolves a global name that scripts have not defined through
// the data sources, and a declaration would first ask them for the name.

// The list of the current view: the element "list" of its document, which keeps the
// focus itself (focusedIndex, focusedItem) and runs its "focus" handler when the focus
// moves and its "select" handler when an entry is chosen. The list's widget moves its
// focus and chooses on the key's press, and the view hears the key's release after
// it: the view's key methods then only do what the list did not (the wrap past
// either end, and everything when no skin draws the list).
this.List = {
    // The list's widget moved or chose on this key: the view's method lets it be.
    keyTaken: false,
    // The script itself moves the list's focus (its "focus" handler runs meanwhile).
    moving: false,
    // The script reads the list again: its "focus" handler says nothing.
    quiet: false,

    tag: function() {
        return view.tags.getElementById("list");
    },

    // name: the view's name in the lines it prints; count: the number of entries;
    // label(item): an entry's name; onSelect(item): what choosing it does.
    attach: function(name, count, label, onSelect) {
        view.listName = name;
        view.listCount = count;
        view.listLabel = label;
        view.listSelect = onSelect;
        view.upKey = function() { return List.taken() || List.move(-1); };
        view.downKey = function() { return List.taken() || List.move(1); };
        view.centerSelectKey = function() {
            if (!List.taken())
                view.listSelect(List.tag().focusedItem);
            return true;
        };
    },

    // Whether the list's widget already handled the key now released (and forget it).
    taken: function() {
        var taken = List.keyTaken;
        List.keyTaken = false;
        return taken;
    },

    // The list's focus where the view had it (the view context keeps it while the
    // player shows other views); the list's "focus" handler then says nothing.
    restore: function() {
        List.tag().focusedIndex = view.focused;
        List.keyTaken = false;
    },

    move: function(step) {
        var count = view.listCount();
        var next = List.tag().focusedIndex + step;
        if (next >= count)
            uisounds.play("wrap_down");
        else if (next < 0)
            uisounds.play("wrap_up");
        else
            uisounds.play(step > 0 ? "scroll_one_down" : "scroll_one_up");
        List.moving = true;
        List.tag().focusedIndex = (next + count) % count;
        List.moving = false;
        return true;
    },

    // The list's "focus" handler: a new entry has the focus.
    focused: function() {
        var index = List.tag().focusedIndex;
        if (index == view.focused || List.quiet)
            return;
        if (!List.moving)
            List.keyTaken = true;
        view.focused = index;
        var label = List.focusedLabel();
        println(view.listName + ": focus on " + label);
        if (uisounds.isTTSEnabled())
            uisounds.tts(label);
    },

    // The list's "select" handler: the focused entry is chosen.
    select: function() {
        List.keyTaken = true;
        view.listSelect(List.tag().focusedItem);
    },

    focusedLabel: function() {
        return view.listLabel(List.tag().focusedItem);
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
    // order: the uid of each entry, and its node by uid (also those of the folders
    // opened). Messages, Contacts and Colour open the demo's views, "Skin" switches
    // the skin, a folder shows what it holds, any other application is launched.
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
        // The list on the screen shows the old entries until it reads them again.
        Mainmenu.listStale = true;
    },

    // The entries' names in order, as one line.
    list: function(node) {
        var labels = [];
        for (var i = 0; i < node.length; ++i)
            labels.push(String(node[i].appName));
        return labels.join(", ");
    },

    // The list's look follows the registry's view mode: a grid of icons in "grid"
    // mode, rows of icon and name otherwise. (The list's markup reads these.)
    grid: function() {
        return String(mainmenu.view) == "grid";
    },
    skin: function() {
        return Mainmenu.grid() ? "list/menugrid.svg" : "list/menulist.svg";
    },
    layout: function() {
        return Mainmenu.grid() ? "grid" : "list";
    },
    // The node whose children the list shows: the open folder, else the top level.
    shownNode: function() {
        return Mainmenu.folder ? Mainmenu.folder : mainmenu;
    },
    // The uids of the entries the list shows, and the focused one.
    shownUids: function() {
        return Mainmenu.folder ? Mainmenu.folderEntries : Mainmenu.entries;
    },
    focusedUid: function() {
        return Mainmenu.shownUids()[view.focused];
    },

    // The list reads its entries again (the top level or the open folder) and
    // focuses the index-th, saying nothing. (Asked from the list's own "select", its
    // widget is made anew once the key has gone through the old one.)
    showList: function(index) {
        view.focused = index;
        var tag = List.tag();
        List.quiet = true;
        tag.reloadTag();
        tag.focusedIndex = view.focused;
        List.quiet = false;
        Mainmenu.listStale = false;
    },

    init: function() {
        Mainmenu.load();
        Mainmenu.listStale = false;
        view.isMainmenu = true;
        view.colour = "blue";
        view.focused = 0;
        Mainmenu.showTopLevel();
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
            var text = i18n.translate("language changed, focus on %1").arg(Mainmenu.focusedLabel());
            println("Mainmenu: " + text);
            return true;
        };
        println("Mainmenu: init");
        println("Mainmenu: " + mainmenu.view + " of " + Mainmenu.list(mainmenu));
    },

    // The top level: the list's entries are the registry's root folder, each named
    // as the registry names it.
    showTopLevel: function() {
        Mainmenu.folder = null;
        List.attach("Mainmenu", function() { return Mainmenu.entries.length; },
                    function() { return Mainmenu.label(Mainmenu.focusedUid()); },
                    function() { Mainmenu.open(Mainmenu.focusedUid()); });
        // The main menu is where the phone starts: there is nothing to go back to.
        view.backKey = function() {
            uisounds.play("softkey");
            println("Mainmenu: already at the main menu");
            return true;
        };
    },

    // The name of the focused entry, at the top level or in the open folder.
    focusedLabel: function() {
        return Mainmenu.label(Mainmenu.focusedUid());
    },

    // The folder whose entries the list shows; null at the top level.
    folder: null,

    // The registry changed the top level since it was made: the main menu on the
    // screen shows it at once, otherwise when it is shown again (an open folder
    // keeps its entries until back).
    reload: function() {
        Mainmenu.load();
        println("Mainmenu: " + mainmenu.view + " of " + Mainmenu.list(mainmenu));
        if (view.isMainmenu && !Mainmenu.folder)
            Mainmenu.showList(Math.min(view.focused, Mainmenu.entries.length - 1));
    },

    shown: function() {
        if (mainmenu.dirty)
            Mainmenu.reload();
        if (Mainmenu.listStale && !Mainmenu.folder)
            Mainmenu.showList(Math.min(view.focused, Mainmenu.entries.length - 1));
        List.restore();
        println("Mainmenu: shown, focus on " + Mainmenu.focusedLabel());
    },

    returned: function() {
        println("Mainmenu: colour is " + view.colour);
    },

    // An entry's name in the phone's language, as the registry names it.
    label: function(uid) {
        var node = Mainmenu.nodes[uid];
        return node ? String(node.appName) : uid;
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
            println("Mainmenu: " + Mainmenu.label(entry) + " is not opened here");
    },

    // The option "Applications": the flow "apps" manages the applications of the
    // folder Tools. Back at its first view returns here; the folder, if the flow
    // uninstalled or moved one of them, is read again when next opened.
    manageApplications: function() {
        println("Mainmenu: option Applications");
        openView("apps/Apps.xml", true, []);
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
    // again): the list shows its entries, select launches the focused application
    // (or opens a folder in it), back returns to the top level.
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
        uisounds.play("child_menu");
        if (!Mainmenu.folder)
            view.topFocus = view.focused;
        Mainmenu.folder = folder;
        Mainmenu.folderEntries = uids;
        List.attach("Mainmenu", function() { return Mainmenu.folderEntries.length; },
                    function() { return Mainmenu.label(Mainmenu.focusedUid()); },
                    function() { Mainmenu.choose(Mainmenu.focusedUid()); });
        Mainmenu.showList(0);
        view.backKey = function() {
            uisounds.play("parent_menu");
            Mainmenu.showTopLevel();
            Mainmenu.showList(view.topFocus);
            println("Mainmenu: shown, focus on " + Mainmenu.focusedLabel());
            return true;
        };
    },

    // The uids of the open folder's entries, in its order.
    folderEntries: [],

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
        println("Mainmenu: launching " + Mainmenu.label(uid) + (launched ? "" : " failed"));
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

function itemLabel(item) {
    return String(item.label);
}

this.Messages = {
    init: function() {
        view.items = listData([{ label: "Ann", text: "See you at six" },
                               { label: "Bob", text: "Lunch tomorrow?" }]);
        view.focused = 0;
        List.attach("Messages", function() { return view.items.length; }, itemLabel, function(item) {
            openView("mainmenu/Message.xml", false,
                     [["from", String(item.label)], ["text", String(item.text)]]);
        });
    },

    shown: function() {
        List.restore();
        println("Messages: shown, focus on " + List.focusedLabel());
    }
};

this.Message = {
    shown: function() {
        println("Message from " + view.from + ": " + view.text);
    }
};

this.Contacts = {
    init: function() {
        view.items = listData([{ label: "Ann" }, { label: "Bob" }, { label: "Carol" }]);
        view.focused = 0;
        List.attach("Contacts", function() { return view.items.length; }, itemLabel, function(item) {
            println("Contacts: calling " + String(item.label));
        });
    },

    shown: function() {
        List.restore();
        println("Contacts: shown, focus on " + List.focusedLabel());
    }
};
