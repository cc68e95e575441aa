#include "event_support.h"

int RecordingListener::alive = 0;

std::vector<std::string> namesHeard(const std::vector<Heard> &log)
{
    std::vector<std::string> names;
    for (const Heard &heard : log)
        names.push_back(heard.who);
    return names;
}

EventTree::EventTree()
{
    document = svg.doc();
    root = svg.root();
    group = svg.add(root, vesktest::ELEM_g);
    rect = svg.add(group, vesktest::ELEM_rect);
    other = svg.add(root, vesktest::ELEM_rect);
    clearDocumentFlags();
}
