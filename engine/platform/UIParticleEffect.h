#pragma once
// A particle effect for the user interface: small images thrown out of the node's rectangle
// that fly under gravity, turn, and fade away. The particles are child nodes of the effect's
// node, so they are drawn with it and hidden with it. While playing it emits `rate` particles a
// second, plus `burst` at once each time it starts or its node becomes active while playing;
// nothing moves or is emitted while the node is inactive.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class Image;

class UIParticleEffect : public Component {
 public:
  // Looks: each particle takes one sprite and one colour at random (a plain rectangle when no
  // sprite is given; white when no colour is).
  std::vector<std::string> sprites;
  std::vector<std::string> colors;  // "#RRGGBB[AA]"
  Vec2 size{24, 24};
  float sizeSpread = 0.3f;  // each particle's size is size x (1 +- sizeSpread)

  // Emission.
  float rate = 20;         // particles a second while playing
  int burst = 0;           // particles at once when it starts
  int maxParticles = 150;  // alive at once
  float lifetime = 2.0f;   // seconds
  float lifetimeSpread = 0.25f;

  // Motion: launched at `angle` degrees (counter-clockwise from +x) +- angleSpread, at speed
  // +- speed x speedSpread canvas units a second, pulled by gravity (units a second squared,
  // negative pulls down), turning up to spin degrees a second either way.
  float angle = 90;
  float angleSpread = 30;
  float speed = 300;
  float speedSpread = 0.4f;
  float gravity = -500;
  float spin = 180;
  float fadeFraction = 0.3f;  // the last part of a life in which a particle fades out

  int seed = 0;  // 0: a different run each time

  void Play();
  // Stops emitting; the particles in flight finish their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  bool IsPlaying() const { return playing_; }
  int AliveCount() const;
  // Particles emitted since the component was created.
  int EmittedCount() const { return emitted_; }

  void Awake() override;
  void OnEnable() override;
  void Update(float deltaTime) override;

 private:
  struct Particle {
    Ref<Node> node;
    Ref<Image> image;
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float spin = 0;
    float alpha = 1;
  };
  void Emit(int count);
  void ParseColors();
  float Random(float low, float high);

  std::vector<Particle> particles_;
  std::vector<Color> parsedColors_;
  std::vector<std::string> parsedFrom_;
  std::mt19937 random_;
  float carry_ = 0;
  int emitted_ = 0;
  bool playing_ = false;
  bool seeded_ = false;
};

}  // namespace engine
