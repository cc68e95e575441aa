// The flow "apps": the applications of the registry's folder "Tools" (Apps.xml), an
// application's details (Details.xml), a Java application's permission groups
// (Permissions.xml), the policies of one group (Policy.xml) and the warning before a
// policy of higher risk (Risk.xml). Everything comes from the data source
// "mainmenu": the folder's nodes, their "appProperties" and permission methods, and
// the action node "mainmenu.ui" (Delete, MoveToCard, MoveToPhone).
//
// listData comes from the flows' shared script (common/lists.js), which each view
// loads first. The lists move their focus and choose on the key's press; back returns one view
// (the default key handling). The objects are set on the global object, as in the
// other flows' scripts.

// The application of that registry uid in the folder "Tools" (read again when the
// registry changed it), or null.
this.AppsFolder = {
    uid: "tools",

    node: function() {
        mainmenu.ALL;
        for (var i = 0; i < mainmenu.length; ++i) {
            if (String(mainmenu[i].uid) == AppsFolder.uid)
                return mainmenu[i];
        }
        return null;
    },

    // The folder's applications, read again when the registry changed the folder.
    entries: function() {
        var folder = AppsFolder.node();
        if (!folder)
            return [];
        if (folder.dirty) {
            println("Apps: the registry changed " + String(folder.appName));
            folder.refresh();
        }
        folder.ALL;
        var entries = [];
        for (var i = 0; i < folder.length; ++i)
            entries.push(folder[i]);
        return entries;
    },

    application: function(uid) {
        var entries = AppsFolder.entries();
        for (var i = 0; i < entries.length; ++i) {
            if (String(entries[i].uid) == uid)
                return entries[i];
        }
        return null;
    }
};

// The view's list, its items made again from the rows (the row of index "chosen"
// selected, when given) and read again by the tag.
function appsShowRows(rows, chosen) {
    view.items = listData(rows);
    view.chosen = new Node();
    if (chosen !== undefined && chosen < rows.length)
        view.chosen.append(view.items[chosen]);
    var list = view.tags.getElementById("list");
    list.reloadTag();
    return list;
}

// Opens a view of the flow with the parameters given ([name, value] each).
function appsOpen(document, parameters) {
    var made = [];
    for (var i = 0; i < parameters.length; ++i) {
        var parameter = new Node();
        parameter.name = parameters[i][0];
        parameter.value = parameters[i][1];
        made.push(parameter);
    }
    var uri = "local://vesk/flows/apps/" + document;
    if (made.length == 1)
        player.href(uri, false, null, made[0]);
    else if (made.length == 3)
        player.href(uri, false, null, made[0], made[1], made[2]);
    else
        player.href(uri, false, null, made[0], made[1], made[2], made[3], made[4]);
}

function appsText(value) {
    return value === null || value === undefined ? "" : String(value);
}

this.Apps = {
    init: function() {
        view.items = new Node();
        view.focused = 0;
    },

    shown: function() {
        var entries = AppsFolder.entries();
        var rows = [];
        var names = [];
        for (var i = 0; i < entries.length; ++i) {
            rows.push({ label: String(entries[i].appName), uid: String(entries[i].uid) });
            names.push(rows[i].label);
        }
        var list = appsShowRows(rows);
        if (view.focused >= rows.length)
            view.focused = rows.length - 1;
        list.focusedIndex = view.focused;
        println("Apps: " + names.join(", "));
    },

    // The uid of the focused application ("" for none); the list keeps its focus for
    // when the view is shown again.
    focusedUid: function() {
        var list = view.tags.getElementById("list");
        var item = list.focusedItem;
        if (!item)
            return "";
        view.focused = list.focusedIndex;
        return String(item.uid);
    },

    details: function() {
        var uid = Apps.focusedUid();
        if (uid != "")
            appsOpen("Details.xml", [["uid", uid]]);
    },

    permissions: function() {
        var uid = Apps.focusedUid();
        var node = AppsFolder.application(uid);
        if (!node || !node.java) {
            println("Apps: " + uid + " has no permissions");
            return;
        }
        appsOpen("Permissions.xml", [["uid", uid]]);
    },

    // Uninstalls the focused Java application: the registry removes it and marks
    // the folder changed, and the list shows the folder as it is now.
    remove: function() {
        var uid = Apps.focusedUid();
        if (uid == "")
            return;
        var deleted = mainmenu.ui.Delete(uid);
        println("Apps: Delete " + uid + (deleted ? "" : " refused"));
        if (deleted)
            Apps.shown();
    }
};

this.Details = {
    // The details of a Java application ("GetJavaPropertiesNode") or of another one
    // ("GetNativeAppPropertiesNode") as rows.
    rows: function(node) {
        var properties = node.appProperties;
        if (!properties)
            return [{ label: "Name", value: String(node.appName) }];
        if (!node.java) {
            return [{ label: "Vendor", value: appsText(properties.vendor) },
                    { label: "Size", value: appsText(properties.size) + " bytes" }];
        }
        var details = properties.details;
        var cert = properties.cert;
        return [{ label: "Vendor", value: appsText(details.vendor) },
                { label: "Version", value: appsText(details.version) },
                { label: "Size", value: appsText(details.size) },
                { label: "Storage", value: appsText(details.storage) },
                { label: "Signer", value: cert.hasCertificate ? appsText(cert.signer) : "Not signed" }];
    },

    shown: function() {
        var node = AppsFolder.application(view.uid);
        var rows = node ? Details.rows(node) : [];
        appsShowRows(rows);
        var lines = [];
        for (var i = 0; i < rows.length; ++i)
            lines.push(rows[i].label + " " + rows[i].value);
        println("Details: " + lines.join(", "));
    },

    permissions: function() {
        var node = AppsFolder.application(view.uid);
        if (node && node.java)
            appsOpen("Permissions.xml", [["uid", view.uid]]);
        else
            println("Details: no permissions");
    },

    // "MoveToCard" or "MoveToPhone": the storage line shows where it is now.
    move: function(action) {
        var ui = mainmenu.ui;
        var moved = action == "MoveToCard" ? ui.MoveToCard(view.uid) : ui.MoveToPhone(view.uid);
        println("Details: " + action + (moved ? "" : " refused"));
        Details.shown();
    }
};

// The permission groups, in the order the node gives them, with their names as
// shown.
this.Permissions = {
    groups: ["Network", "Messaging", "Phone_Calls", "Application_Auto_Start", "Connectivity",
             "User_Data_Read", "User_Data_Write", "Smart_Card_Communication", "Multimedia_Recording",
             "Location_Based_Services", "Authentication"],

    shown: function() {
        var node = AppsFolder.application(view.uid);
        if (!node)
            return;
        var indices = node.getPermissionIndices();
        var rows = [];
        for (var i = 0; i < Permissions.groups.length; ++i) {
            var group = Permissions.groups[i];
            var index = indices[group];
            rows.push({ label: group.replace(/_/g, " "), value: String(node.getPolicyName(index)),
                        group: index });
        }
        var list = appsShowRows(rows);
        if (view.focused !== undefined)
            list.focusedIndex = view.focused;
        println("Permissions: " + rows[0].label + " " + rows[0].value);
    },

    choose: function() {
        var list = view.tags.getElementById("list");
        var item = list.focusedItem;
        if (!item)
            return;
        view.focused = list.focusedIndex;
        appsOpen("Policy.xml", [["uid", view.uid], ["group", Number(item.group)], ["groupName", String(item.label)]]);
    }
};

// The four policies a person chooses from: the name the node's "available" answer
// uses, the policy's number and its text (the phone's translation of the key).
this.Policy = {
    choices: [["AskOncePerApplication", 0, "TXT_RID_SETTING_B_ASK_ONCE_PER_APPLICATION", "Ask Once Per Application"],
              ["AlwaysAsk", 1, "TXT_RID_SETTING_B_ALWAYS_ASK", "Always Ask"],
              ["NeverAsk", 2, "TXT_RID_SETTING_B_NEVER_ASK", "Never Ask"],
              ["NoAccess", 3, "TXT_RID_SETTING_B_NO_ACCESS", "No Access"]],

    // A policy of higher risk was allowed (Risk.xml): back to the groups at once.
    returned: function() {
        if (flow.policyStored) {
            flow.policyStored = false;
            player.href("nav:back", false);
        }
    },

    shown: function() {
        var node = AppsFolder.application(view.uid);
        if (!node)
            return;
        view.current = node.getPermissionPolicy(view.group);
        var available = node.getAvailablePermissions(view.group);
        var rows = [];
        var focused = 0;
        for (var i = 0; i < Policy.choices.length; ++i) {
            var choice = Policy.choices[i];
            if (String(available[choice[0]]) != "enable")
                continue;
            if (choice[1] == view.current)
                focused = rows.length;
            rows.push({ label: String(i18n.translate(choice[2], choice[3])), policy: choice[1] });
        }
        var list = appsShowRows(rows, focused);
        list.focusedIndex = focused;
        println("Policy: " + view.groupName + " is " + String(node.getPolicyName(view.group)));
    },

    // "OK": set, back to the groups; "HigherRisk": ask first; "PermNAError": refused.
    choose: function() {
        var item = view.tags.getElementById("list").focusedItem;
        var node = AppsFolder.application(view.uid);
        if (!item || !node)
            return;
        var requested = Number(item.policy);
        var answer = String(node.setPermissionPolicy(view.group, view.current, requested));
        println("Policy: " + String(item.label) + " for " + view.groupName + ": " + answer);
        if (answer == "OK")
            player.href("nav:back", false);
        else if (answer == "HigherRisk")
            appsOpen("Risk.xml", [["uid", view.uid], ["group", view.group], ["groupName", view.groupName],
                                  ["policy", requested], ["policyName", String(item.label)]]);
    }
};

this.Risk = {
    shown: function() {
        println("Risk: " + view.policyName + " for " + view.groupName + " is of higher risk; Allow (F9) sets it");
    },

    // Set as asked: a policy set to itself is stored without the risk rule.
    allow: function() {
        var node = AppsFolder.application(view.uid);
        var answer = node ? String(node.setPermissionPolicy(view.group, view.policy, view.policy)) : "PermNAError";
        println("Risk: " + view.policyName + " for " + view.groupName + ": " + answer);
        if (answer == "OK")
            flow.policyStored = true;
        player.href("nav:back", false);
    }
};
