#pragma once
// Small enumerations shared by the tween classes.
namespace engine {

// What a tween does when a loop ends and another begins.
enum class LoopType {
  Restart,      // jump back to the start value
  Yoyo,         // play backwards, then forwards again
  Incremental,  // continue from the end value, adding the same change again
};

// How a rotation tween reads its end angle.
enum class RotateMode {
  Fast,           // the shortest way to the end angle (never more than half a turn)
  FastBeyond360,  // exactly to the end angle, however many turns that is
};

enum class PathType { Linear, CatmullRom };

// How the direction of a shake changes from one swing to the next.
enum class ShakeRandomness {
  Full,      // each swing turns back by 180 degrees +- randomness from the previous one
  Harmonic,  // each swing stays within +- randomness / 2 of a strict back-and-forth
};

}  // namespace engine
