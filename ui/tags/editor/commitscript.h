#pragma once
// The text an editor tag adds to its view's script: a "commit" function on the
// tag's script node that copies the editor's "value" into the expression of its
// "data" attribute.
//
//   view.tags.f.name.commit = function () {
//   	 E = view.tags.f.name.value;
//   };
//
// The path names the editor from the view down, one tag id per step. All the tags'
// texts of a view are evaluated as one script, so a text that does not parse would
// lose every other tag's functions: the texts made here always parse.
//   - An id that is an identifier (and no reserved word) is written as it is
//     (".name"); any other id as a quoted string in brackets (["a-b"]), which the
//     tag node resolves by id like a name.
//   - An empty id, or one that reads as an array index (the node answers indexes
//     with its children, not by id), cannot name its tag: no path.
//   - The template is filled in one pass, so a "%1" inside the expression stays.
//   - A function that does not pass the script engine's syntax check (the
//     expression is the document's own text) is replaced by the empty one.
//
// GUI thread only (the syntax check uses the process's interpreter).
#include <QString>
#include <QStringList>

namespace commitscript {

// "view.tags" and the ids from the view down; false, with the reason, when an id
// cannot name its tag.
bool path(const QStringList &ids, QString &out, QString &reason);
// Whether the id can be written after a dot.
bool isPlainIdentifier(const QString &id);
// The id as a double-quoted script string.
QString quoted(const QString &id);
// The commit function: the assignment when expression is not null, else the empty
// function.
QString text(const QString &path, const QString &expression);
// Whether the script engine parses the text.
bool parses(const QString &text);

} // namespace commitscript
