#include "field/DrawLine.h"

#include <cassert>
#include <cmath>
#include <optional>
#include <string>

#include "balls/Grid.h"
#include "balls/ball.h"
#include "field/LinePoint.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SpritePixels.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "session/FieldValues.h"
#include "session/LevelSession.h"
#include "vocabulary/GameLayers.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kLineVertices = 3;

Vec3 Flat(Vec2 p) { return {p.x, p.y, 0}; }

// The vector rotated clockwise on screen (x right, y up) by `degrees`.
Vec2 RotateClockwise(Vec2 v, float degrees) {
  // The trigonometric functions take radians. Turning {0, 100} by 90 degrees gives about {100, 0},
  // that is, from up to right.
  const float r = degrees * platform::kPi / 180;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Two objects on the Border layer are told apart by name and do not count as walls, so the cast
// looks past them to the next hit.
bool EndsTheFirstLegAsWall(const GameObject& hit) {
  if (hit.layer() != GameLayers::NameToLayer("Border")) return false;
  const std::string& name = hit.name();
  return name != object_names::kGameOverBorder && name != object_names::kRoundedLevelBorder;
}

}  // namespace

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void DrawLine::Start() {
  // Class-wide, so a level's aim starts from zero points whatever the last one drew.
  waypoints = {};
  line = GetComponent<platform::LineRenderer>();
  assert(line && pointer && platform::Camera::main() &&
         "the scene gives the aim its line, its dot and a camera");
  line->SetPositionCount(kLineVertices);
  GeneratePoints();
  GeneratePositionsPoints();
  HidePoints();
  const Vec2 catapult = transform().position().xy();
  waypoints[0] = catapult;
  waypoints[1] = catapult + Vec2{0, kDefaultReach};
}

void DrawLine::GeneratePoints() {
  const Vec3 at = transform().position();
  const platform::Quaternion turn = transform().rotation();
  auto make = [&] {
    GameObject* dot = platform::Instantiate(pointer, at, turn);
    dot->transform().SetParent(&transform());
    if (auto* mover = dot->GetComponent<LinePoint>()) mover->catapult = at.xy();
    return ObjectRef(dot);
  };
  for (ObjectRef& dot : pointers) dot = make();
  for (ObjectRef& dot : pointers2) dot = make();
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void DrawLine::Update() {
  PrepareTint();
  if (platform::Input::GetMouseButtonDown(0)) {
    draw = true;
    // A new touch is laid even where the last one ended (a mouse not moved between clicks).
    lastMousePos.z = 1;
  } else if (platform::Input::GetMouseButtonUp(0)) {
    draw = false;
  }
  if (!draw) {
    HidePoints();
    cue.Restore();
    return;
  }
  // While control is stopped the dots and the catapult ball stay as they are.
  if (FieldValues::StopControl) return;
  cue.Follow(AimThisFrame(), platform::Time::deltaTime());
}

bool DrawLine::AimThisFrame() {
  const platform::Camera* camera = platform::Camera::main();
  const Vec3 screen = platform::Input::mousePosition();
  const Vec2 t = camera->ScreenToWorldPoint(screen).xy();
  // Compared before lastMousePos is overwritten on the next line; the other way round the finger
  // would seem to rest in every frame.
  startAnim = lastMousePos == Flat(t);
  lastMousePos = Flat(t);
  if (ReleaseWouldNotShoot(screen, t)) {
    // Shown as nothing, so the player sees that letting go here does nothing.
    // The point is forgotten so the dots are laid again once the finger is back.
    HidePoints();
    // Flat gives z 0, so a stored z of 1 cannot equal the next frame's point, even if the finger
    // is at the same x and y.
    lastMousePos = Vec3{t.x, t.y, 1};
    return true;
  }
  const Vec2 own = transform().position().xy();
  line->SetPosition(0, Flat(own));
  waypoints[0] = own;
  CastTowards(t);
  // Laying puts the dots back on their own places, so doing it while the finger rests would undo
  // the glide of LinePoint in each frame.
  if (!startAnim) GeneratePositionsPoints();
  return false;
}

bool DrawLine::ReleaseWouldNotShoot(Vec3 screen, Vec2 world) {
  const platform::Camera* camera = platform::Camera::main();
  return world.y <= ball::kReleaseMinY || platform::UI::IsPointerOverUI() ||
         !camera->ViewportContains(screen);
}

void DrawLine::CastTowards(Vec2 touch) {
  const Vec2 d = (touch - waypoints[0]).Normalized();
  const Vec2 far = waypoints[0] + d * kCastLength;
  const int ballLayer = GameLayers::NameToLayer("Ball");
  for (const platform::RaycastHit2D& hit : platform::Physics2D::LinecastAll(waypoints[0], far)) {
    const GameObject& object = hit.collider->gameObject();
    const Vec2 p = hit.point;
    line->SetPosition(1, Flat(p));
    addAngle = p.x < 0 ? 0 : 180;
    if (EndsTheFirstLegAsWall(object)) {
      waypoints[1] = TurningPoint(p);
      line->SetPosition(1, Flat(touch));
      waypoints[2] = BounceEnd(waypoints[1]);
      line->SetPosition(2, Flat(waypoints[2]));
      return;
    }
    if (object.layer() == ballLayer) {
      waypoints[1] = waypoints[2] = p;
      line->SetPosition(1, Flat(p));
      line->SetPosition(2, Flat(p));
      return;
    }
    waypoints[1] = waypoints[2] = far;
  }
}

Vec2 DrawLine::TurningPoint(Vec2 hit) const {
  const Vec2 from = waypoints[0];
  const float side = hit.x < 0 ? -1.0f : 1.0f;
  const float turnX = hit.x - side * shotRadius;
  // A catapult already that close to the wall turns the shot at once.
  if ((turnX - from.x) * side <= 0 || hit.x == from.x) return from;
  const float along = (turnX - from.x) / (hit.x - from.x);
  return from + (hit - from) * along;
}

// The first leg's direction mirrored about the vertical, laid from where the
// centre turns: the path of an elastic bounce off the wall.
Vec2 DrawLine::BounceEnd(Vec2 turn) const {
  const Vec2 back = waypoints[0] - turn;
  const Vec2 reference = turn.x < 0 ? Vec2{0, -kBounceReach} : Vec2{0, kBounceReach};
  const float theta = Vec2::Angle(back, reference);
  return turn + RotateClockwise({0, kBounceReach}, theta + addAngle);
}

// ---------------------------------------------------------------------------
// Laying and hiding the dots
// ---------------------------------------------------------------------------

void DrawLine::GeneratePositionsPoints() {
  // The tint comes first because LayLeg copies col into the dots.
  RefreshTint();
  // LayLeg only switches dots on, so those left from a longer leg have to be put out first.
  HidePoints();
  LayLeg(pointers.data(), kFirstLegDots, waypoints[0], waypoints[1], kFirstLegSpacing);
  LayLeg(pointers2.data(), kSecondLegDots, waypoints[1], waypoints[2], kSecondLegSpacing);
}

const std::string* DrawLine::ReadySprite() const {
  // The aim's own tests build it without a field.
  const LevelSession* session = LevelSession::Current();
  const Grid* catapult =
      session && session->boxCatapult ? session->boxCatapult->GetComponent<Grid>() : nullptr;
  const GameObject* ready = catapult ? catapult->Busy() : nullptr;
  if (!ready) return nullptr;
  const auto* look = ready->GetComponent<platform::SpriteRenderer>();
  return look ? &look->sprite : nullptr;
}

// Without a ready ball or a sample, col keeps its previous value.
void DrawLine::RefreshTint() {
  const std::string* sprite = ReadySprite();
  if (!sprite) return;
  if (std::optional<platform::Color> sampled =
          platform::SpritePixels::Sample(*sprite, kTintSample)) {
    col = *sampled;
    col.a = 1;
  }
}

void DrawLine::PrepareTint() {
  // The first read of a picture rasterises it, over a millisecond: done aside
  // while the ball waits, it is not paid in the frame the finger lands.
  const std::string* sprite = ReadySprite();
  if (!sprite || *sprite == preparedTint) return;
  preparedTint = *sprite;
  platform::SpritePixels::Prepare(preparedTint);
}

void DrawLine::LayLeg(ObjectRef* dots, int count, Vec2 from, Vec2 to, float spacing) {
  const float length = Vec2::Distance(from, to);
  const Vec2 along = (to - from).Normalized();
  LinePoint* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    const float distance = static_cast<float>(i) * spacing;
    // Only dots that fit on the leg are lit: a first leg 1.5 long takes those at 0, 0.67 and 1.33.
    if (distance >= length || !dots[i]) continue;
    GameObject& dot = *dots[i];
    const Vec2 place = from + along * distance;
    dot.transform().SetPosition(Flat(place));
    if (auto* look = dot.GetComponent<platform::SpriteRenderer>()) {
      look->enabled = true;
      look->color = col;
    }
    auto* mover = dot.GetComponent<LinePoint>();
    if (!mover) continue;
    // A dot starts out as the last of its leg, with both points equal, and gets a successor only
    // when the next one is laid. LinePoint hides a dot whose points are equal, so three laid dots
    // show as two.
    mover->startPoint = mover->nextPoint = place;
    if (previous) previous->nextPoint = place;
    previous = mover;
  }
}

// Switching off the renderer also stops the glide, since LinePoint does nothing for a hidden dot.
void DrawLine::HidePoints() {
  auto hide = [](const ObjectRef& dot) {
    if (!dot) return;
    if (auto* look = dot->GetComponent<platform::SpriteRenderer>()) look->enabled = false;
  };
  for (const ObjectRef& dot : pointers) hide(dot);
  for (const ObjectRef& dot : pointers2) hide(dot);
}
