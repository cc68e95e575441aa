#pragma once
// Where the list widget placed one instance: the elements it measures and moves,
// the box last measured and the position before the list's scroll offset (all
// 16.16).
#include "graphics2d/math/mmfixed.h"
#include "svg/udom/noderef.h"

#include <QtGlobal>

class DOMElement;

struct ListLayoutEntry
{
    // "bbox.k", or null: the instance is then sized by its layout element's
    // preferred size.
    NodeRef<DOMElement> bboxElement;
    // "layout.k", else the instance root: what is translated.
    NodeRef<DOMElement> layoutElement;
    TIRN::Graphics2D::MMFixed bboxX, bboxY, bboxWidth, bboxHeight;
    TIRN::Graphics2D::MMFixed x, y;
    TIRN::Graphics2D::MMFixed width, height;
    // The position or size changed and the element has not been moved yet.
    quint8 moved;
    // "bbox.k" is displayed (checkShownInstances, before each placement pass).
    quint8 shown;
};
