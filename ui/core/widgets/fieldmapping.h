#pragma once
// One binding row between a model field and a named element of a skin document.
// Models hand arrays of these to their widget (SVGDataModel::getFieldMapping); the
// widget implementation turns each row into element content.
#include <QtGlobal>

struct FieldMapping
{
    // How the row binds (kinds below).
    qint32 kind;
    // The model field handed to getField or getForeignObject; may be null.
    char *field;
    // The id of the skin element the row feeds.
    char *elementId;
    // 1: field and elementId are heap copies freed with the row; 0: the row was
    // copied from a static table and its strings are never freed.
    quint32 owned;

    // Content by element type: text, image reference, use reference, or the
    // model's child widget for a foreignObject.
    static constexpr qint32 kContent = 0;
    // The field's text, when not empty, goes as a custom event of that name to the
    // element (or to the root element when no element has that name).
    static constexpr qint32 kEvent = 1;
    // As content, except that a foreignObject gets the field's text as the file of
    // its content.
    static constexpr qint32 kForeignFile = 2;
    static constexpr qint32 kForeignFileAlt = 3;
    // As content (foreignObject elements showing a child widget).
    static constexpr qint32 kChildWidget = 4;
};
