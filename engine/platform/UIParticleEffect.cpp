/*
 * Creates image nodes as particles and flies them until their lives run out. Play, OnEnable and
 * Update all create particles through Emit, which enforces the limit on live ones. Update first
 * moves and retires the existing particles, then emits new ones, so a new particle first moves in
 * the next Update. The list holds Refs to the child nodes and images, which are checked before use
 * because a node may go away on its own.
 */
#include "engine/platform/UIParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
const bool registered =
    ComponentRegistry::Register<UIParticleEffect>("UIParticleEffect", [](UIParticleEffect& e, FieldBinder& f) {
      f.Field("sprites", e.sprites);
      f.Field("colors", e.colors);
      f.Field("size", e.size);
      f.Field("sizeSpread", e.sizeSpread);
      f.Field("rate", e.rate);
      f.Field("burst", e.burst);
      f.Field("maxParticles", e.maxParticles);
      f.Field("lifetime", e.lifetime);
      f.Field("lifetimeSpread", e.lifetimeSpread);
      f.Field("angle", e.angle);
      f.Field("angleSpread", e.angleSpread);
      f.Field("speed", e.speed);
      f.Field("speedSpread", e.speedSpread);
      f.Field("gravity", e.gravity);
      f.Field("spin", e.spin);
      f.Field("fadeFraction", e.fadeFraction);
      f.Field("seed", e.seed);
    });

constexpr float kDegrees = 3.14159265358979f / 180.0f;
}  // namespace

void UIParticleEffect::Awake() {
  // A nonzero seed repeats the same random sequence, so adding or reordering Random calls in Emit
  // changes how a seeded effect looks.
  random_.seed(seed != 0 ? static_cast<unsigned>(seed) : std::random_device{}());
  seeded_ = true;
}

void UIParticleEffect::ParseColors() {
  // Parses again only when the list has changed, so a bad colour is logged once per change and not
  // at every emission.
  if (parsedFrom_ == colors) return;
  parsedFrom_ = colors;
  parsedColors_.clear();
  for (const std::string& text : colors) {
    Color color;
    if (Color::FromHex(text, color))
      parsedColors_.push_back(color);
    else
      Log::Error("particle effect " + node().Path() + ": colour \"" + text + "\" is not #RRGGBB[AA]; left out");
  }
}

void UIParticleEffect::Play() {
  playing_ = true;
  // Drops the fraction of a particle left from an earlier run. Calling Play while already playing
  // also gives another burst.
  carry_ = 0;
  if (IsActiveAndEnabled()) Emit(burst);
}

void UIParticleEffect::Stop() { playing_ = false; }

void UIParticleEffect::Clear() {
  for (Particle& p : particles_)
    if (Node* n = p.node.Get()) n->Destroy();
  particles_.clear();
}

// Leaves out nodes already being destroyed, so they no longer count towards maxParticles.
int UIParticleEffect::AliveCount() const {
  return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) {
    const Node* n = p.node.Get();
    return n && !n->IsDestroying();
  }));
}

void UIParticleEffect::OnEnable() {
  // Played while hidden: the burst shows when the effect does.
  if (playing_ && seeded_) Emit(burst);
}

float UIParticleEffect::Random(float low, float high) {
  // An empty or reversed range, such as a spread of 0, returns low without drawing from the
  // generator; the distribution requires ordered bounds.
  if (!(high > low)) return low;
  return std::uniform_real_distribution<float>(low, high)(random_);
}

void UIParticleEffect::Emit(int count) {
  if (count <= 0) return;
  ParseColors();
  const Rect area = node().LocalRect();
  // Particles over the limit are dropped, not postponed: Update has already taken them off carry_.
  for (int i = 0; i < count && AliveCount() < maxParticles; ++i) {
    Node* child = node().CreateChild("particle");
    child->anchorMin = child->anchorMax = child->pivot = {0.5f, 0.5f};
    const float scale = Random(1 - sizeSpread, 1 + sizeSpread);
    child->SetSize({size.x * scale, size.y * scale});
    child->SetLocalPosition({Random(area.x, area.x + area.w), Random(area.y, area.y + area.h)});
    child->localRotation = Random(0, 360);
    auto* image = child->AddComponent<Image>();
    image->raycastTarget = false;
    // Rounding can make the float distribution return its upper bound, and the modulo keeps the
    // index valid: with 3 sprites, 2.7 picks index 2 and 3.0 wraps to 0.
    if (!sprites.empty()) image->sprite = sprites[static_cast<size_t>(Random(0, static_cast<float>(sprites.size()))) % sprites.size()];
    if (!parsedColors_.empty())
      image->color = parsedColors_[static_cast<size_t>(Random(0, static_cast<float>(parsedColors_.size()))) % parsedColors_.size()];
    Particle p;
    p.node = child;
    p.image = image;
    // Taken after the colour is chosen, so the fade starts from that colour's own alpha.
    p.alpha = image->color.a;
    const float direction = (angle + Random(-angleSpread, angleSpread)) * kDegrees;
    const float launch = speed * Random(1 - speedSpread, 1 + speedSpread);
    p.velocity = {std::cos(direction) * launch, std::sin(direction) * launch};
    // A lifetime of 2 with a spread of 0.25 gives 1.5 to 2.5 seconds. The floor keeps the life
    // positive for a zero lifetime or a spread above 1.
    p.life = std::max(0.05f, lifetime * Random(1 - lifetimeSpread, 1 + lifetimeSpread));
    p.spin = Random(-spin, spin);
    particles_.push_back(p);
    ++emitted_;
  }
}

void UIParticleEffect::Update(float deltaTime) {
  for (Particle& p : particles_) {
    Node* n = p.node.Get();
    if (!n || n->IsDestroying()) continue;
    p.age += deltaTime;
    if (p.age >= p.life) {
      n->Destroy();
      continue;
    }
    p.velocity.y += gravity * deltaTime;
    n->anchoredPosition = {n->anchoredPosition.x + p.velocity.x * deltaTime,
                           n->anchoredPosition.y + p.velocity.y * deltaTime};
    n->localRotation += p.spin * deltaTime;
    // A life of 2 with a fadeFraction of 0.3 starts fading at 1.4; at age 1.7 half the starting
    // alpha is left. Scaling the stored alpha, not the current one, keeps the fade linear at any
    // frame rate.
    const float fadeFrom = p.life * (1 - std::clamp(fadeFraction, 0.0f, 1.0f));
    if (Image* image = p.image.Get(); image && p.age > fadeFrom)
      image->color.a = p.alpha * std::clamp((p.life - p.age) / std::max(p.life - fadeFrom, 1e-4f), 0.0f, 1.0f);
  }
  // Erasing waits until the loop is over, since removing elements inside it would invalidate its
  // iterators.
  std::erase_if(particles_, [](const Particle& p) {
    const Node* n = p.node.Get();
    return !n || n->IsDestroying();
  });
  // Comes after the movement, so particles in flight finish their lives once playing stops.
  if (!playing_ || rate <= 0) return;
  // Carries fractions between frames so that the rate holds at any frame length: at rate 20, a
  // step of 0.08 seconds adds 1.6, emits 1 and keeps 0.6; the next reaches 2.2 and emits 2.
  carry_ += rate * deltaTime;
  const int count = static_cast<int>(carry_);
  carry_ -= static_cast<float>(count);
  Emit(count);
}

}  // namespace engine
