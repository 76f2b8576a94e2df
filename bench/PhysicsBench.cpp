#include <benchmark/benchmark.h>

#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using namespace platform;

constexpr int kRows = 64;
constexpr int kColumns = 11;
constexpr float kSpacing = 0.67f;
constexpr float kRadius = 0.3f;

// About 700 static discs in rows under one parent, like a scrolling field of cells.
GameObject* BuildField() {
  GameObject* field = GameObject::Create("field");
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      GameObject* cell = GameObject::Create("cell", &field->transform());
      const float shift = r % 2 ? kSpacing / 2 : 0;
      cell->transform().SetLocalPosition({c * kSpacing + shift - 3.35f, -r * kSpacing});
      cell->SetLayer(10);
      cell->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
    }
  }
  return field;
}

// A neighbour search around one cell: the query the field makes most.
void OverlapCircleAllOnAField(benchmark::State& state) {
  HeadlessBackend backend;
  Engine engine(backend);
  BuildField();
  int i = 0;
  for (auto _ : state) {
    const Vec2 centre{(i % kColumns) * kSpacing - 3.35f, -(i % kRows) * kSpacing};
    benchmark::DoNotOptimize(Physics2D::OverlapCircleAll(centre, 0.7f, 1 << 10));
    ++i;
  }
}
BENCHMARK(OverlapCircleAllOnAField);

// The same while the field scrolls: every query first pushes the moved discs into Box2D.
void OverlapCircleAllOnAScrollingField(benchmark::State& state) {
  HeadlessBackend backend;
  Engine engine(backend);
  GameObject* field = BuildField();
  float y = 0;
  for (auto _ : state) {
    y -= 0.001f;
    field->transform().SetPosition({0, y});
    benchmark::DoNotOptimize(Physics2D::OverlapCircleAll({0, y - 10}, 0.7f, 1 << 10));
  }
}
BENCHMARK(OverlapCircleAllOnAScrollingField);

// One fixed step of a still field with a ball flying through it.
void StepAFieldWithAFlyingBall(benchmark::State& state) {
  HeadlessBackend backend;
  Engine engine(backend);
  BuildField();
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  for (auto _ : state) {
    ball->transform().SetPosition({-3, -50});
    body->SetVelocity({0, 18});
    engine.physics().Step(static_cast<float>(Engine::kFixedDeltaTime));
    engine.physics().DispatchContacts();
  }
}
BENCHMARK(StepAFieldWithAFlyingBall);

}  // namespace
