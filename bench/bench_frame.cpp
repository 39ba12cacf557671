// One frame of a busy scene: 2,000 nodes in 20 windows, a few updating components, 200
// endless tweens and 50 routines. The frame budget of the whole engine is 0.5 ms here.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Stands in for an image: something with a colour to tween.
struct Tinted : Component {
  Color color{1, 1, 1, 1};
};

// A per-frame behaviour that does a little work, as a countdown label would.
struct Ticker : Component {
  float elapsed = 0;
  int ticks = 0;
  void Update(float deltaTime) override {
    elapsed += deltaTime;
    if (elapsed >= 1) {
      elapsed -= 1;
      ++ticks;
    }
  }
};

// Routines of both kinds: one waiting seconds, one waiting frames.
struct Waiter : Component {
  int wakes = 0;
  Routine EverySeconds(float seconds) {
    for (;;) {
      co_await Seconds{seconds};
      ++wakes;
    }
  }
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      ++wakes;
    }
  }
};

struct BusyScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  int nodes = 0;

  BusyScene() {
    int tweens = 0, routines = 0;
    for (int w = 0; w < 20; ++w) {
      // 100 nodes per window: the window and 11 panels of 8 pieces.
      Node* window = scene->CreateNode("Window" + std::to_string(w));
      ++nodes;
      for (int p = 0; p < 11; ++p) {
        Node* panel = scene->CreateNode("Panel" + std::to_string(p), window);
        ++nodes;
        for (int i = 0; i < 8; ++i) {
          Node* piece = scene->CreateNode("Piece" + std::to_string(i), panel);
          piece->anchoredPosition = {static_cast<float>(i * 30), static_cast<float>(p * 40)};
          ++nodes;
          const int index = p * 8 + i;  // 0..87 within the window
          if (index == 0) piece->AddComponent<Ticker>();
          // Ten tweens per window: scale, move and colour loops, and a spinning light.
          if (index % 9 == 1 && tweens < 200) {
            switch (tweens % 4) {
              case 0: DOScale(*piece, 1.1f, 0.5f + 0.01f * i).SetLoops(-1, LoopType::Yoyo); break;
              case 1: DOLocalMoveY(*piece, piece->LocalPosition().y + 20, 1).SetLoops(-1, LoopType::Yoyo); break;
              case 2: DOColor(*piece->AddComponent<Tinted>(), Color(1, 1, 1, 0.5f), 1).SetLoops(-1, LoopType::Yoyo); break;
              case 3:
                DOLocalRotate(*piece, 180, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
                break;
            }
            ++tweens;
          }
          // Two or three routines per window, fifty in all.
          if (index % 30 == 5 && routines < 50) {
            auto* waiter = piece->AddComponent<Waiter>();
            waiter->StartRoutine(routines % 2 == 0 ? waiter->EveryFrame() : waiter->EverySeconds(0.1f * (1 + routines % 5)));
            ++routines;
          }
        }
      }
    }
    scene->Step(1 / 60.0f);  // every Start done
  }
};

void BM_FrameStep(benchmark::State& state) {
  Log::SetPlatformSinkEnabled(false);
  BusyScene busy;
  for (auto _ : state) busy.scene->Step(1 / 60.0f);
  state.counters["nodes"] = busy.nodes;
  state.counters["tweens"] = static_cast<double>(busy.scene->Service<TweenManager>().ActiveCount());
  state.counters["routines"] = static_cast<double>(busy.scene->RunningRoutineCount());
}

BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// A chain of nodes nested N deep, half of them stretched over their parent: the world rectangle
// of every node, as drawing and pointer hits need once a frame. Each node's geometry should cost
// in proportion to its depth, so the whole chain grows with N squared at worst.
void BM_DeepChainGeometry(benchmark::State& state) {
  auto root = Node::CreateDetached("root");
  root->sizeDelta = {720, 1280};
  std::vector<Node*> chain;
  Node* parent = root.get();
  for (int64_t depth = 0; depth < state.range(0); ++depth) {
    Node* child = parent->CreateChild("level");
    if (depth % 2 == 0) {
      child->anchorMin = {0, 0};
      child->anchorMax = {1, 1};
      child->sizeDelta = {-0.01f, -0.01f};
    }
    child->anchoredPosition = {0.001f, 0.002f};
    chain.push_back(child);
    parent = child;
  }
  for (auto _ : state) {
    float sum = 0;
    for (const Node* node : chain) sum += node->WorldRect().w;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["depth"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_DeepChainGeometry)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
