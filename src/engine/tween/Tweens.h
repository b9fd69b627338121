#pragma once
// Factories for the tweens the game uses. Each returns a tween that plays
// from the next TweenManager update; start values are read when the tween
// first starts (after its delay), so a tween queued in a sequence starts from
// wherever the earlier steps left its target. Tweens of a node stop when the
// node is destroyed.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;

TweenPtr DoMove(Node* node, Vec3 to, float duration);
TweenPtr DoLocalMove(Node* node, Vec3 to, float duration);
// Moves only the local height.
TweenPtr DoLocalMoveY(Node* node, float y, float duration);
TweenPtr DoScale(Node* node, Vec3 to, float duration);
TweenPtr DoScale(Node* node, float to, float duration);
// To `peak` over `up` seconds, then to `rest` over `down`: what a sequence of
// the two tweens plays, in one tween (the second leg starts from where the
// first left the node).
TweenPtr DoScalePulse(Node* node, float peak, float rest, float up, float down);
// Local Euler angles in degrees, interpolated per axis.
TweenPtr DoRotate(Node* node, Vec3 euler, float duration);
TweenPtr DoColor(Node* node, Color to, float duration);
TweenPtr DoColorPulse(Node* node, Color peak, Color rest, float up, float down);
// DoColorPulse and DoScalePulse with the same times, drawn value for value as
// the two would, in one tween: the flash of every changed number.
TweenPtr DoColorScalePulse(Node* node, Color peakColor, Color restColor, float peakScale,
                           float restScale, float up, float down);
// Waits `wait` seconds, then to `to` over `duration`: what a sequence of the
// interval and DoColor plays, in one tween (unlike SetDelay, it ends at the
// float sum of the two, and the wait's end is no event).
TweenPtr DoColorAfter(Node* node, float wait, Color to, float duration);
// The alpha of the node's colour; red, green and blue are left as they are.
TweenPtr DoFade(Node* node, float alpha, float duration);
// The alpha that multiplies down the node's subtree.
TweenPtr DoGroupFade(Node* node, float alpha, float duration);

// Punch and shake move away from the start and come back to it exactly at the
// end. They are linear unless eased otherwise: their own curve is the motion.
// A punch swings to start + `punch`, then about the start `vibrato` times
// with a decaying swing; `elasticity` (0..1) scales the swings past the start.
// The punch's offset at linear progress `t` as a share of `punch`: 1 at the
// first peak, then decaying linearly to 0 at the end; the swings past the
// start are scaled by `elasticity`.
float PunchWave(float t, int vibrato, float elasticity);
TweenPtr DoPunchPosition(Node* node, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
TweenPtr DoPunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
// Jitters the local position in its x-y plane: `vibrato` new points a second,
// each turned from the last by half a turn give or take up to `randomness`
// degrees, with `strength` as the distance, shrinking to 0 when `fadeOut`.
TweenPtr DoShakePosition(Node* node, float duration, float strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
// World position to `end`, hopping `numJumps` times up to `jumpPower` above the straight path.
TweenPtr DoJump(Node* node, Vec3 end, float jumpPower, int numJumps, float duration);
// Any float, through a getter and a setter; with an `owner` the tween stops
// when that node is destroyed.
TweenPtr DoFloat(std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, Node* owner = nullptr);

// An empty sequence, playing from the next update.
SequencePtr CreateSequence();

}  // namespace engine
