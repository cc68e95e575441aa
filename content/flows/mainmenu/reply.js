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

    // The editor deletes on the press of F3 while typing; the view hears the key's
    // release after it (as with the lists' keyTaken in mainmenu.js), which then must
    // not go back. A change that made the text shorter marks that release; as the
    // change's handler may run after the release, the release also compares the text
    // with the length the handler saw last.
    deleted: false,
    length: 0,

    changed: function() {
        var length = String(view.tags.reply.value).length;
        Reply.deleted = length < Reply.length;
        Reply.length = length;
    },

    shown: function() {
        Reply.length = String(view.tags.reply.value).length;
        Reply.deleted = false;
        view.backKey = function() {
            var length = String(view.tags.reply.value).length;
            if (Reply.deleted || length < Reply.length) {
                Reply.deleted = false;
                Reply.length = length;
                return true;
            }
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
