#pragma once

#include "adv/gx_layer_content.h"

namespace gx {
// Takes the project of the content's m_ContentFileName (image sets under m_ImageName) from
// the project factory and makes its motion snapshot; false when the project cannot be had.
bool AttachLayerProject(GxLayerContent& content);
// Evaluates the content's motion at m_FrameCount modulo the motion's length, under
// m_MatWorld, in white; a motion the project does not hold is skipped.
void EvaluateLayerProject(GxLayerContent& content);
// Whether the content's motion has more than one frame, so each update shows another frame.
bool IsLayerProjectAnimated(const GxLayerContent& content);
// Draws the evaluated motion into the shared screen-sized target, then that target over
// the screen with the layer's colours and blend mode.
void DrawLayerProject(const GxLayerContent& content, GxU32 color1, GxU32 color2, int blendMode);
}  // namespace gx
