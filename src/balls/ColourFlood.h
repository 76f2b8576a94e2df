#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Ref.h"
#include "vocabulary/GameLayers.h"

// The group a settled ball makes with its colour: the same-coloured balls
// beside it, then, depth first, every same-coloured ball touching one already
// found. Each visited ball asks what lies around it; once a group grows past a
// few asks, the colour's shapes are gathered once for the rest. Nothing moves
// during the search, so every answer, and the group, is the same either way.
class ColourFlood {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  static constexpr float kFirstRingDistance = 0.9f;
  static constexpr float kSearchRadius = 1.0f;
  static constexpr int kBallLayer = GameLayers::kBall;
  // Small groups, the most common, are cheaper asked one by one.
  static constexpr size_t kAsksBeforeBatch = 8;

  // The group of `start`, itself first; a ball may stand twice (it counts for
  // the group's size). `asksBeforeBatch` is for tests comparing the two ways.
  static ObjectList GroupOf(platform::GameObject& start, size_t asksBeforeBatch = kAsksBeforeBatch);

 private:
  // Visits alternate between a ball's two movers of the search, and a ball
  // goes on only through the one its turn names.
  enum class Turn { ball, bouncer };

  ColourFlood(platform::GameObject& start, size_t asksBeforeBatch);
  void FirstRing(platform::GameObject& start);
  void Visit(platform::GameObject& from, Turn turn);
  void Add(platform::GameObject& object);
  bool Holds(platform::GameObject& object) const { return members_.contains(&object); }
  std::vector<platform::Collider2D*> Around(const platform::GameObject& at);

  ObjectList group_;
  // The live entries of the group, for a quick "already found".
  std::unordered_set<const platform::GameObject*> members_;
  std::vector<platform::GameObject*> colour_;
  // Made at the ask past the last one alone, over the whole colour.
  std::unique_ptr<platform::Physics2D::CircleBatch> batch_;
  size_t asksLeft_;
};
