// The message view's reply and reminder (Message.xml, Reply.xml, Remind.xml). Each
// editor's "data" is a variable of the main-menu flow ("flow.reply", "flow.remindOn"):
// its commit function writes what was typed or picked there, and the message view
// shows it for the sender it was written for ("flow.replyTo", "flow.remindFor").
//
// Objects are set on the global object, as in mainmenu.js.

// What the message view's card shows: who sent the message, and below it what was
// replied or set.
this.Card = {
    from: function() {
        return "From: " + view.from;
    },

    reply: function() {
        if (flow.replyTo != view.from || !flow.reply)
            return "";
        return "You: " + flow.reply;
    },

    remind: function() {
        if (flow.remindFor != view.from || !flow.remindOn)
            return "";
        return "Remind me on " + flow.remindOn;
    }
};

this.Reply = {
    // The message view's soft key "Reply": the reply written to this sender before
    // comes back to be changed; to another sender it starts empty.
    open: function() {
        if (flow.replyTo != view.from)
            flow.reply = "";
        println("Message: replying to " + view.from);
        openView("mainmenu/Reply.xml", false, [["from", String(view.from)]]);
    },

    // Back (F3) leaves without sending. While typing, F3 deletes: the editor keeps
    // the release of a key it used to itself, so the view hears no back then.
    shown: function() {
        view.backKey = function() {
            uisounds.play("softkey");
            player.href("nav:back", false);
            return true;
        };
        println("Reply: to " + view.from + ", Return types, Send (F9) sends");
    },

    // The soft key "Send": the text into flow.reply, back to the message.
    send: function() {
        view.tags.reply.commit();
        flow.replyTo = view.from;
        println("Reply: sent to " + view.from + ": " + flow.reply);
        player.href("nav:back", false);
    }
};

this.Remind = {
    // The message view's option "Remind me": the day set for this sender before, or
    // the editor's default day.
    open: function() {
        if (flow.remindFor != view.from)
            flow.remindOn = "";
        println("Message: reminder for " + view.from);
        openView("mainmenu/Remind.xml", false, [["from", String(view.from)]]);
    },

    shown: function() {
        println("Remind: " + view.tags.date.value + ", Set (F9) keeps it");
    },

    // The soft key "Set": the date into flow.remindOn, back to the message.
    set: function() {
        view.tags.date.commit();
        flow.remindFor = view.from;
        println("Remind: " + view.from + " on " + flow.remindOn);
        player.href("nav:back", false);
    }
};
