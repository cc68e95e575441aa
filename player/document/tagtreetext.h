#pragma once
// A tag tree as text, one line per tag, children indented under their parent: each
// tag's class, element name, id, class attribute, line, flags and stored
// attributes (mode and source text). Two builds made the same tree when their texts
// are equal. The one thing no two builds share is left out: the running number
// that ends the event key of a handler filed under a menu (its trailing digits
// become "#").
#include <QString>

class Tag;

QString tagTreeText(const Tag *root);
