// The demo's default answers to key names and player events. The player asks the
// system events, the current view, the current flow and then these, so a view or a
// flow that wants a key to do something else defines a method of the same name.
println("defaultEvents.js: default key handling ready");

// The soft keys click; the left, middle and right ones have nothing else to do here.
defaultEvents.lskKey = defaultEvents.mskKey = defaultEvents.rskKey = function() {
    uisounds.play("softkey");
    return true;
};

// Back one view; at the first view of a flow the flow ends.
defaultEvents.backKey = function() {
    uisounds.play("softkey");
    player.href("nav:back", false);
    return true;
};

// The end key leaves the current flow.
defaultEvents.endKey = function() {
    player.href("nav:endflow", false);
    return true;
};

// Asked when the last flow has ended; answering nothing lets the player stop.
defaultEvents.exit = function(playerId) {
    println("defaultEvents.js: the last flow of " + playerId + " ended");
};
