// The flow "widgets": a form (Form.xml), a tab group (Tabs.xml) and a progress bar
// (Progress.xml), each a view of its own. Start the player on one of them, for
// instance "view:flows/widgets/Form.xml".
//
// The form's rows are two buttons and a strip of names (a data node made
// here); up and down move between the rows. The tab group shows the page of the
// focused tab; left and right switch tabs. The progress bar listens to a node made
// here that reports its progress to its listeners: 40 when the bar starts it, and
// 10 more each time the soft key "Count up" is chosen.
// (Set on the global object rather than declared with "var", as in mainmenu.js.)
this.Widgets = {
    names: ["Ann", "Bob", "Cy"],

    init: function() {
        view.names = new Node();
        for (var i = 0; i < Widgets.names.length; ++i) {
            var item = new Node();
            item.label = Widgets.names[i];
            view.names.append(item);
        }
        view.counter = Widgets.counter();
    },

    // A node that counts up and tells its listeners ("handle" with the node).
    counter: function() {
        var counter = new Node();
        var listeners = [];
        counter.progress = 0;
        counter.addListener = function(listener) {
            listeners.push(listener);
            return true;
        };
        counter.removeListener = function(listener) {
            for (var i = 0; i < listeners.length; ++i) {
                if (listeners[i] == listener) {
                    listeners.splice(i, 1);
                    return true;
                }
            }
            return false;
        };
        counter.report = function() {
            var now = listeners.slice(0);
            for (var i = 0; i < now.length; ++i)
                now[i].handle(counter);
        };
        counter.start = function() {
            counter.progress = 40;
            counter.report();
        };
        return counter;
    },

    countUp: function() {
        view.counter.progress = Math.min(100, view.counter.progress + 10);
        println("Widgets: progress " + view.counter.progress);
        view.counter.report();
    }
};
