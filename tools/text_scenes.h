#pragma once
// The text scenes of vesk-raster-scenes: font sizes, weights and slants,
// decorations, backgrounds and anchors, wrapped paragraphs, and Arabic and
// Hebrew lines laid out right to left.
#include "graphics2d/context/mmcontext.h"

void drawTextSizes(TIRN::Graphics2D::MMContext2D &gc);
void drawTextStyles(TIRN::Graphics2D::MMContext2D &gc);
void drawTextParagraphs(TIRN::Graphics2D::MMContext2D &gc);
