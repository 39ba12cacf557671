// Tweens of the rectangle transform: moves, rotations, shakes, punches and paths.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/TweenPath.h"

namespace engine::testing {
namespace {

// Plays transform tweens on nodes of a stepped scene, samples the transform after chosen frames
// and compares it with values worked out by hand; the path tests also question a TweenPath
// directly, with no scene. Linear easing is set where a sample part of the way is compared with an
// exact number, so that elapsed time maps straight to progress. Endpoints are often compared with
// exact equality, so a tween has to land on its end value and not merely near it. Shakes and
// curved paths are checked by bounds, since their values in between have no simple closed form
// here.
float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// The parent's offset, its scale of 2 and its 30 degree turn all have to be undone to find the
// child's local goal. Writing (100, 200) straight into the local position would miss the world
// point.
TEST_F(TweenTest, WorldMoveReachesTheWorldPointUnderAMovedScaledParent) {
  Node* parent = scene->CreateNode("Parent");
  parent->anchoredPosition = {-200, 100};
  parent->localScale = {2, 2};
  parent->localRotation = 30;
  Node* child = scene->CreateNode("Child", parent);
  DOMove(*child, {100, 200}, 0.5f);
  Steps(5);
  EXPECT_NEAR(child->WorldPosition().x, 100, 1e-3f);
  EXPECT_NEAR(child->WorldPosition().y, 200, 1e-3f);
}

// Half way, x is 10 + 100 / 2 = 60 and y is 20 - 100 / 2 = -30. If each tween wrote a whole
// position built from its own start, one axis would be stuck at 10 or 20.
TEST_F(TweenTest, AxisMovesLeaveTheOtherAxisToOthers) {
  node->SetLocalPosition({10, 20});
  DOLocalMoveX(*node, 110, 1).SetEase(Ease::Linear);
  DOLocalMoveY(*node, -80, 1).SetEase(Ease::Linear);  // both run together on one node
  Steps(5);
  EXPECT_NEAR(node->LocalPosition().x, 60, 1e-3f);
  EXPECT_NEAR(node->LocalPosition().y, -30, 1e-3f);
  Steps(5);
  EXPECT_NEAR(node->LocalPosition().x, 110, 1e-3f);
  EXPECT_NEAR(node->LocalPosition().y, -80, 1e-3f);
}

struct RotateCase {
  // Degrees, and not confined to one turn: 720 is a valid goal.
  float from, to;
  RotateMode mode;
  float middle;  // after half of a linear tween
  float end;
};

class RotateModes : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, TurnTheWayTheModeSays) {
  const RotateCase c = GetParam();
  node->localRotation = c.from;
  DOLocalRotate(*node, c.to, 1, c.mode).SetEase(Ease::Linear);
  Steps(5);
  EXPECT_NEAR(node->localRotation, c.middle, 1e-3f);
  Steps(5);
  // Exact equality also fixes which of several equal angles is stored: the turn from 350 up to 10
  // must leave 10, not 370.
  EXPECT_EQ(node->localRotation, c.end);
}

// Fast wraps the difference into half a turn: 10 - 350 = -340 becomes +20, so the middle is 360,
// while 350 - 10 = 340 becomes -20 and the middle is 0. A difference of exactly 180 goes upwards.
// FastBeyond360 takes the plain difference, so 350 to 10 runs down through 180, and 720 means two
// full turns.
INSTANTIATE_TEST_SUITE_P(Cases, RotateModes,
                         ::testing::Values(RotateCase{350, 10, RotateMode::Fast, 360, 10},  // short way, up
                                           RotateCase{10, 350, RotateMode::Fast, 0, 350},   // short way, down
                                           RotateCase{0, 180, RotateMode::Fast, 90, 180},
                                           RotateCase{350, 10, RotateMode::FastBeyond360, 180, 10},
                                           RotateCase{0, 720, RotateMode::FastBeyond360, 360, 720}));

TEST_F(TweenTest, IncrementalSpinTurnsSteadilyForeverWithinBounds) {
  DOLocalRotate(*node, 180, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  float previous = node->localRotation;
  float largest = 0;
  // 3000 steps of 0.125 s are 375 loops, 67500 degrees in all.
  for (int i = 0; i < 3000; ++i) {
    scene->Step(0.125f);
    // The stored angle may be wrapped between two steps, so the raw difference can be negative. A
    // drop from 350 to 12.5 gives -337.5 + 720 = 382.5, which fmod brings back to 22.5.
    float turned = std::fmod(node->localRotation - previous + 720.0f, 360.0f);
    ASSERT_NEAR(turned, 22.5f, 1e-2f) << "step " << i;  // 180 degrees per second
    previous = node->localRotation;
    largest = std::max(largest, std::abs(node->localRotation));
  }
  // An angle that simply grew would get far past this and lose float precision on the way.
  EXPECT_LT(largest, 720.0f);
}

// The goal is a world angle: 90 in the world under a parent at 40 leaves 50 for the child itself.
TEST_F(TweenTest, WorldRotateAccountsForTheParents) {
  Node* parent = scene->CreateNode("Parent");
  parent->localRotation = 40;
  Node* child = scene->CreateNode("Child", parent);
  DORotate(*child, 90, 1);
  Steps(10);
  EXPECT_FLOAT_EQ(child->localRotation, 50);
}

// --- Shakes ---

struct ShakeCase {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  ShakeRandomness mode;
  bool fadeOut;
};

class RotationShake : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(RotationShake, StaysWithinStrengthAndEndsAtTheStart) {
  const ShakeCase c = GetParam();
  node->localRotation = 15;
  bool completed = false;
  DOShakeRotation(*node, 1, 40, 10, 90, c.fadeOut, c.mode).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  float earlyLargest = 0, lateLargest = 0;
  // The tween has to finish on the hundredth step, although 0.01f added up a hundred times falls
  // slightly short of 1.
  for (int i = 1; i <= 100; ++i) {
    scene->Step(0.01f);
    float deviation = std::abs(node->localRotation - 15);
    ASSERT_LE(deviation, 40 + 1e-3f) << "at step " << i;
    if (i <= 20) earlyLargest = std::max(earlyLargest, deviation);
    // Steps 81 to 99 cover the fading tail. Step 100 is left out because the node is back at its
    // start by then.
    if (i > 80 && i < 100) lateLargest = std::max(lateLargest, deviation);
  }
  EXPECT_TRUE(completed);
  EXPECT_EQ(node->localRotation, 15);
  EXPECT_GT(earlyLargest, 39.9f);  // the first swing goes straight along the axis
  if (c.fadeOut) {
    // Peaks fall by ninths, so the one at 0.8 s is 40 * 2 / 9, about 8.9 degrees, and nothing
    // after it may be larger.
    EXPECT_LT(lateLargest, 40.0f * 2 / 9 + 1e-3f);  // the last swings are the smallest
  } else if (c.mode == ShakeRandomness::Harmonic) {
    // A steady harmonic shake must still reach beyond 28 degrees near its end. The steady Full
    // case has no late bound at all.
    EXPECT_GT(lateLargest, 40 * 0.7f);  // harmonic swings never drift far from the axis
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RotationShake,
                         ::testing::Values(ShakeCase{"full_fading", ShakeRandomness::Full, true},
                                           ShakeCase{"harmonic_fading", ShakeRandomness::Harmonic, true},
                                           ShakeCase{"full_steady", ShakeRandomness::Full, false},
                                           ShakeCase{"harmonic_steady", ShakeRandomness::Harmonic, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ShakeSwingsVibratoTimesPerSecondAndFadesLinearly) {
  // No randomness: a strict back-and-forth, one swing per 0.1 s, amplitude falling by a ninth.
  DOShakeRotation(*node, 1, 36, 10, 0, true, ShakeRandomness::Harmonic).SetEase(Ease::Linear);
  // The samples fall on the swing ends, 0.1 s apart: nine peaks and then the return to rest.
  std::vector<float> swings;
  for (int i = 0; i < 10; ++i) {
    scene->Step(0.1f);
    swings.push_back(node->localRotation);
  }
  // The direction of the first swing is left open; the later signs are judged relative to it.
  const float sign = swings[0] > 0 ? 1.0f : -1.0f;
  for (int j = 0; j < 9; ++j) {
    // With j = 3 the sign is flipped and the size is 36 * 6 / 9 = 24, so the fourth swing is 24
    // degrees to the other side.
    float expected = sign * (j % 2 == 0 ? 1.0f : -1.0f) * 36.0f * static_cast<float>(9 - j) / 9.0f;
    EXPECT_NEAR(swings[j], expected, 1e-3f) << "swing " << j;
  }
  EXPECT_EQ(swings[9], 0);
}

// A shake is at rest at both of its ends, so a loop played backwards must finish at -5 just as a
// forward one does. Eight steps of 0.125 s make exactly one loop, so each check falls on a loop
// boundary.
TEST_F(TweenTest, EndlessYoyoShakeComesBackToTheStartEveryLoop) {
  node->localRotation = -5;
  DOShakeRotation(*node, 1, 20, 10, 90, true, ShakeRandomness::Full).SetLoops(-1, LoopType::Yoyo);
  for (int loop = 0; loop < 6; ++loop) {
    Steps(8, 0.125f);
    EXPECT_NEAR(node->localRotation, -5, 1e-4f) << "after loop " << loop;
  }
}

TEST_F(TweenTest, PositionShakeStaysInsideItsStrength) {
  node->anchoredPosition = {10, 10};
  // The strength is given per axis, so x may stray by 8 but y only by 4.
  DOShakePosition(*node, 0.5f, {8, 4}).SetEase(Ease::Linear);
  for (int i = 0; i < 50; ++i) {
    scene->Step(0.01f);
    EXPECT_LE(std::abs(node->anchoredPosition.x - 10), 8 + 1e-3f);
    EXPECT_LE(std::abs(node->anchoredPosition.y - 10), 4 + 1e-3f);
  }
  EXPECT_EQ(node->anchoredPosition, Vec2(10, 10));
}

TEST_F(TweenTest, PunchOvershootsBothWaysAndSettles) {
  DOPunchScale(*node, {0.5f, 0.5f}, 1, 10, 1).SetEase(Ease::Linear);
  float high = 1, low = 1;
  for (int i = 0; i < 100; ++i) {
    scene->Step(0.01f);
    high = std::max(high, node->localScale.x);
    low = std::min(low, node->localScale.x);
  }
  // The scale starts at 1 and the punch adds 0.5, so the first swing peaks at 1.5. The swing back
  // must pass 0.6, which means more than 0.4 below the start.
  EXPECT_NEAR(high, 1.5f, 1e-3f);
  EXPECT_LT(low, 0.6f);
  EXPECT_EQ(node->localScale, Vec2(1, 1));
}

// --- Paths ---

TEST(TweenPath, PassesExactlyThroughItsPoints) {
  const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {-50, 40}};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    TweenPath path(type, points, 10);
    ASSERT_EQ(path.Points().size(), points.size());
    // Exact equality: the distance of a point has to lead back to that very point, with no
    // rounding from interpolation between samples.
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(path.PointAtDistance(path.DistanceOfPoint(i)), points[i]);
    // The straight pieces are 100 + 100 + 100 + about 78.1. A curve through the same points cannot
    // be shorter, and the linear path meets the bound, hence the small allowance for rounding.
    EXPECT_GE(path.Length(), 300 + Distance({0, 100}, {-50, 40}) - 1e-3f);
  }
}

// Speed is constant up to the length table's resolution: within a fifth at 10 samples per
// segment, within 1 % at 50.
struct SpeedCase {
  int resolution;
  // Fraction of the mean step: 0.2 accepts steps from 0.8 to 1.2 times the mean.
  float tolerance;
};

class PathSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PathSpeed, CurveIsWalkedAtAboutConstantSpeed) {
  // A bag drifting across the screen and back.
  TweenPath path(PathType::CatmullRom, {{-100, 900}, {200, 1000}, {500, 850}, {650, 600}, {300, 500}},
                 GetParam().resolution);
  const float expected = path.Length() / 200;
  for (int i = 0; i < 200; ++i) {
    // Equal shares of percent must give nearly equal distances on screen, although the control
    // points are unevenly spaced.
    float step = Distance(path.PointAtPercent(i / 200.0f), path.PointAtPercent((i + 1) / 200.0f));
    EXPECT_NEAR(step, expected, expected * GetParam().tolerance) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PathSpeed, ::testing::Values(SpeedCase{10, 0.2f}, SpeedCase{50, 0.01f}));

// Only (5, 5), (50, 5) and (50, 60) are left. A repeated point would make a segment of zero
// length, a division by zero waiting in any normalising by length.
TEST(TweenPath, RepeatedPointsAreDropped) {
  TweenPath path(PathType::CatmullRom, {{5, 5}, {5, 5}, {50, 5}, {50, 5}, {50, 60}}, 10);
  EXPECT_EQ(path.Points().size(), 3u);
  EXPECT_EQ(path.PointAtPercent(1), Vec2(50, 60));
  // NaN is unequal to itself, so comparing the value with itself fails exactly when a coordinate
  // is NaN.
  EXPECT_EQ(path.PointAtPercent(0.5f), path.PointAtPercent(0.5f));  // no NaN
}

TEST_F(TweenTest, PathTweenStartsWhereTheNodeIsAndPassesEveryWayPoint) {
  node->SetWorldPosition({50, 50});
  // The first way-point repeats the start, as a path made from a list of markers does.
  const std::vector<Vec2> waypoints{{50, 50}, {150, 50}, {150, 150}, {50, 150}};
  bool done = false;
  DOPath(*node, waypoints, 1, PathType::CatmullRom).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  std::vector<float> closest(waypoints.size(), 1e9f);
  // Negative means not measured yet, since a distance cannot be.
  float firstStep = -1;
  for (int i = 0; i < 1000; ++i) {
    scene->Step(0.001f);
    Vec2 p = node->WorldPosition();
    ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    if (firstStep < 0) firstStep = Distance(p, {50, 50});
    for (size_t w = 0; w < waypoints.size(); ++w) closest[w] = std::min(closest[w], Distance(p, waypoints[w]));
  }
  EXPECT_TRUE(done);
  // The path is a little over 300 long, so one step of a thousandth covers about a third of a
  // unit. A larger first step would be a jump away from the start.
  EXPECT_LT(firstStep, 1.0f);
  // With samples about a third of a unit apart, a path through the way-point always has one within
  // 0.5 of it.
  for (size_t w = 0; w < waypoints.size(); ++w) EXPECT_LT(closest[w], 0.5f) << "way-point " << w;
  EXPECT_NEAR(node->WorldPosition().x, 50, 1e-3f);
  EXPECT_NEAR(node->WorldPosition().y, 150, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
