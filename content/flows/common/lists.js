// What the demo's flows share for their lists. Each view that uses it loads this
// script before the flow's own.

// A data node for a list: one child per entry, each with the properties given.
function listData(entries) {
    var data = new Node();
    for (var i = 0; i < entries.length; ++i) {
        var item = new Node();
        for (var name in entries[i])
            item[name] = entries[i][name];
        data.append(item);
    }
    return data;
}
