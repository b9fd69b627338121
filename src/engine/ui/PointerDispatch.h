#pragma once
// Pointer clicks on the scene. The click goes to the top-most active node
// (the reverse of draw order) whose rect holds the point and that either has
// an interactable control or a graphic that catches clicks. If that node has
// no control of its own, its nearest ancestor's control takes the click, so a
// picture inside a button still presses it. Nodes under a zero group alpha
// are invisible and so not hit.
#include "engine/core/Math.h"

namespace engine {

class Node;

class Clickable;

// True when something was hit (whether or not a control reacted).
bool DispatchClick(Vec2 canvasPoint);
// The control a click at the point would reach; null when none would.
Clickable* ControlAt(Vec2 canvasPoint);

// The canvas point at the centre of a node's rect: where a script clicks a node.
Vec2 RectWorldCenter(const Node& node);

}  // namespace engine
