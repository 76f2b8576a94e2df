/*
 * Checks the 2D physics through the public engine calls: how bodies move, which contacts are
 * reported and to whom, and what overlap and line queries find. The fixture runs one fixed step of
 * 0.02 s per frame, and its helpers build static boxes, circles and dynamic balls. Tests place
 * these, run frames, and read either the transforms or a Tally that a ContactProbe filled from its
 * hooks. Queries are often made straight after a change, with no step between, to show that they
 * see the present state. Several groups run one test body over named cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessBackend.h"

using namespace platform;

namespace {

// What one object's behaviour heard; lives in the test so it outlives destroyed objects.
struct Tally {
  int triggerEnters = 0;
  int collisionEnters = 0;
  int collisionStays = 0;
  // Frame numbers at which the enters and stays came; with one step per frame they tell whether a
  // step was missed or counted twice.
  std::vector<int64_t> enterFrames;
  std::vector<int64_t> stayFrames;
  std::vector<std::string> others;
  Collision2D firstEnter;  // its pointers are not to be followed after the hook
};

// Counts its contact hooks and can act inside them.
class ContactProbe : public Behaviour {
 public:
  explicit ContactProbe(Tally& tally) : tally_(tally) {}

  // Runs inside every enter hook (trigger or collision) with the other object.
  std::function<void(ContactProbe& self, GameObject& other)> onEnter;

  // The counts and names are written before Act, because the action may destroy this probe;
  // nothing of it may be touched after that call.
  void OnTriggerEnter(Collider2D& other) override {
    ++tally_.triggerEnters;
    tally_.others.push_back(other.name());
    Act(other.gameObject());
  }
  void OnCollisionEnter(const Collision2D& collision) override {
    // Compared before it is raised, so only the first enter is kept and later ones just count.
    if (tally_.collisionEnters++ == 0) tally_.firstEnter = collision;
    tally_.enterFrames.push_back(Engine::Get().frameCount());
    tally_.others.push_back(collision.gameObject->name());
    Act(*collision.gameObject);
  }
  void OnCollisionStay(const Collision2D&) override {
    ++tally_.collisionStays;
    tally_.stayFrames.push_back(Engine::Get().frameCount());
  }

 private:
  void Act(GameObject& other) {
    // A copy: the action may destroy this probe, and its field with it.
    if (auto action = onEnter) action(*this, other);
  }
  // Held by reference, so what was counted can still be read after the probe is gone.
  Tally& tally_;
};

std::vector<std::string> NamesOf(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> names;
  for (Collider2D* c : colliders) names.push_back(c->name());
  return names;
}

class PhysicsTest : public ::testing::Test {
 protected:
  // One fixed step per frame, so frames count steps.
  HeadlessBackend backend{450, 800, Engine::kFixedDeltaTime};
  Engine engine{backend};
  Tally ballTally, boxTally;

  // Gets no Rigidbody2D, which is what makes it static. The size is the full width and height: a
  // box of height 1 centred at y = -0.5 has its top at 0.
  GameObject* StaticBox(const std::string& name, Vec2 centre, Vec2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  // The centre is local to the parent if there is one and a world position if not. The circle
  // stays static until someone adds a body.
  GameObject* Circle(const std::string& name, Vec2 centre, float radius,
                     Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(centre);
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
  }
  // A dynamic ball of radius 0.3.
  Rigidbody2D* Ball(const std::string& name, Vec2 centre, Vec2 velocity, float gravityScale) {
    GameObject* o = Circle(name, centre, 0.3f);
    auto* body = o->AddComponent<Rigidbody2D>();
    // Velocity and gravity scale are set before the first step, so the ball's first move already
    // obeys them.
    body->SetVelocity(velocity);
    body->SetGravityScale(gravityScale);
    return body;
  }
  // The usual scene of the contact tests: a ball dropped from 1 onto a box whose top is at y = 0.
  void DropBallOnBox() {
    // The ball's lower edge starts at y = 0.7, so it falls for about 0.38 s, or 19 steps, and
    // lands at about 3.7 units a second. Tests that run 40 or 60 frames leave time for the landing
    // and what follows.
    ballProbe = Ball("ball", {0, 1}, {}, 1)->gameObject().AddComponent<ContactProbe>(ballTally);
    box = StaticBox("box", {0, -0.5f}, {4, 1});
    boxProbe = box->AddComponent<ContactProbe>(boxTally);
  }
  // Needs DropBallOnBox to have run, and the ball's probe to be still there.
  float BallY() const { return ballProbe->transform().position().y; }

  ContactProbe* ballProbe = nullptr;
  ContactProbe* boxProbe = nullptr;
  GameObject* box = nullptr;
};

// ---------------------------------------------------------------------------
// Bodies
// ---------------------------------------------------------------------------

struct WallCase {
  const char* name;
  Vec2 velocity;
  bool elasticBall;
  bool elasticWall;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface, so the cases share the helpers of PhysicsTest
// instead of needing a second fixture.
class PhysicsWallTest : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PhysicsWallTest, ElasticContactMirrorsTheVelocityAtTheSameSpeed) {
  const WallCase& c = GetParam();
  // A shot: swept, so it meets the wall where it truly touches.
  Rigidbody2D* ball = Ball("ball", {0, 0}, c.velocity, 0);
  ball->SetCollisionDetectionMode(Rigidbody2D::CollisionDetectionMode::Continuous);
  // The near face is at x = 3 - 0.2 = 2.8, so a ball of radius 0.3 touches it with its centre at
  // 2.5. The height of 40 keeps the slanted shots from passing over or under.
  GameObject* wall = StaticBox("wall", {3, 0}, {0.4f, 40});
  // One elastic side is enough for a full bounce: the cases make the ball elastic, the wall, or
  // both.
  if (c.elasticBall)
    ball->GetComponent<Collider2D>()->SetSharedMaterial(PhysicsMaterial2D::Elastic());
  if (c.elasticWall)
    wall->GetComponent<Collider2D>()->SetSharedMaterial(PhysicsMaterial2D::Elastic());

  float furthest = 0;
  // Ends as soon as the ball no longer flies to the right. The slowest shot, 12 units a second,
  // needs about 11 steps to the wall, so 50 are ample.
  for (int step = 0; step < 50 && ball->velocity().x > 0; ++step) {
    engine.Step();
    furthest = std::max(furthest, ball->transform().position().x);
  }
  // Zero would end the loop as well, so a ball that merely stopped at the wall fails here.
  ASSERT_LT(ball->velocity().x, 0) << "never bounced";
  EXPECT_NEAR(ball->velocity().x, -c.velocity.x, 1e-3f);
  EXPECT_NEAR(ball->velocity().y, c.velocity.y, 1e-3f);
  EXPECT_NEAR(ball->velocity().Length(), c.velocity.Length(), 1e-3f);
  EXPECT_LT(furthest, 2.8f - 0.3f + 0.02f) << "the ball went into the wall";
}

INSTANTIATE_TEST_SUITE_P(PhysicsShots, PhysicsWallTest,
                         ::testing::Values(WallCase{"Straight", {15, 0}, true, false},
                                           WallCase{"Rising", {12, 9}, true, false},
                                           WallCase{"FastAndFalling", {19, -6}, true, false},
                                           WallCase{"ElasticWallOnly", {12, 9}, false, true},
                                           WallCase{"BothElastic", {16, 12}, true, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Two units a step against a wall a tenth thick: only the sweep can catch it.
TEST_F(PhysicsTest, AContinuousBodyIsStoppedByAWallThinnerThanItsStep) {
  // Without the sweep the centre would stand at 4 and then at 6. The ball's edges are then at 4.3
  // and 5.7, both clear of the wall between 4.95 and 5.05, so no single step would see a touch.
  Rigidbody2D* ball = Ball("ball", {0, 0}, {100, 0}, 0);
  ball->SetCollisionDetectionMode(Rigidbody2D::CollisionDetectionMode::Continuous);
  StaticBox("wall", {5, 0}, {0.1f, 2});
  for (int step = 0; step < 10; ++step) engine.Step();
  EXPECT_LT(ball->transform().position().x, 5) << "the shot passed through the wall";
}

TEST_F(PhysicsTest, DynamicBodyWritesItsPoseBackKeepingZ) {
  Rigidbody2D* body = Ball("ball", {0, 0}, {2, 0}, 0);
  // Physics works in x and y only; the depth given here must come back untouched after 50 steps of
  // writing the pose.
  body->transform().SetPosition({0, 0, 3});
  body->SetAngularVelocity(90);
  engine.RunFrames(50);  // one second
  EXPECT_NEAR(body->transform().position().x, 2, 1e-3f);
  EXPECT_EQ(body->transform().position().z, 3);
  // Angular velocity is in degrees a second, so 90 for one second is a quarter turn.
  EXPECT_NEAR(body->transform().rotation().ZAngle(), 90, 0.1f);
}

TEST_F(PhysicsTest, FrozenRotationKeepsTheBodyUpright) {
  Rigidbody2D* body = Ball("ball", {0, 0}, {}, 0);
  // Set before the spin is given, and the angle must then stay exactly 0, not just close to it.
  body->SetFreezeRotation(true);
  body->SetAngularVelocity(90);
  engine.RunFrames(20);
  EXPECT_EQ(body->transform().rotation().ZAngle(), 0);
}

TEST_F(PhysicsTest, ForceActsForOneStepOnTheWholeMass) {
  for (float mass : {1.0f, 2.0f}) {
    // The place depends on the mass, so the second ball starts at y = 10, away from the first at
    // 5, which is still in the world.
    Rigidbody2D* body = Ball("ball", {0, 5 * mass}, {}, 0);
    body->SetMass(mass);
    body->AddForce({50, 0});
    engine.Step();
    // Force times step over mass: 50 * 0.02 / 1 gives 1, and with mass 2 it gives 0.5.
    EXPECT_NEAR(body->velocity().x, 50 * 0.02f / mass, 1e-4f) << "mass " << mass;
    engine.Step();
    // The same speed after a second step shows that the force was used up in the first; otherwise
    // it would have doubled.
    EXPECT_NEAR(body->velocity().x, 50 * 0.02f / mass, 1e-4f) << "the force lasted, mass " << mass;
  }
}

TEST_F(PhysicsTest, GravityScaleSetsTheFall) {
  // Five units apart, so no ball touches another and each shows its own rule. After one second the
  // falling one has reached 9.81 downwards.
  Rigidbody2D* floating = Ball("floating", {0, 0}, {}, 0);
  Rigidbody2D* falling = Ball("falling", {5, 0}, {}, 1);
  Rigidbody2D* kinematic = Ball("kinematic", {10, 0}, {0, 1}, 1);
  kinematic->SetIsKinematic(true);
  engine.RunFrames(50);
  EXPECT_EQ(floating->transform().position().y, 0);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(kinematic->transform().position().y, 1, 1e-3f) << "kinematic: own velocity only";
}

TEST_F(PhysicsTest, BodiesComeAndGoAtRunTimeInEitherOrder) {
  for (bool bodyFirst : {false, true}) {
    GameObject* o = GameObject::Create(bodyFirst ? "body first" : "collider first");
    // The second object stands at x = 5, because the collider of the first stays behind at x = 0.
    o->transform().SetPosition({bodyFirst ? 5.0f : 0.0f, 2});
    if (bodyFirst) o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    if (!bodyFirst) o->AddComponent<Rigidbody2D>();
    engine.RunFrames(10);
    const float y = o->transform().position().y;
    EXPECT_LT(y, 2) << o->name() << " did not fall";

    Destroy(o->GetComponent<Rigidbody2D>());
    engine.Step();  // the removal takes effect after this frame's first fixed step
    EXPECT_EQ(o->GetComponent<Rigidbody2D>(), nullptr);
    // Read after the step above, in which the body could still move; from here on the height must
    // not change at all.
    const float restY = o->transform().position().y;
    engine.RunFrames(10);
    EXPECT_EQ(o->transform().position().y, restY) << o->name() << " kept moving";
    EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({o->transform().position().x, restY}, 0.01f)),
              std::vector<std::string>{o->name()})
        << "its collider stays, now static";
  }
}

TEST_F(PhysicsTest, MovingABodyFromCodeTeleportsIt) {
  Rigidbody2D* body = Ball("ball", {0, 0}, {}, 0);
  engine.Step();
  body->transform().SetPosition({7, 1});
  // Asked before any step, so the query itself has to take up the new position.
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({7, 1}, 0.01f)), std::vector<std::string>{"ball"});
  engine.Step();
  // The step must start from the new place and not write the body's old pose back over it.
  EXPECT_EQ(body->transform().position(), Vec3(7, 1, 0));
}

// ---------------------------------------------------------------------------
// Contacts
// ---------------------------------------------------------------------------

TEST_F(PhysicsTest, LandingGivesOneEnterThenAStayEveryStepWhileTouching) {
  DropBallOnBox();
  Tally silentTally;
  // A second probe on the same ball, switched off, shows that being on the object is not enough to
  // hear its contacts.
  ballProbe->gameObject().AddComponent<ContactProbe>(silentTally)->SetEnabled(false);
  engine.RunFrames(60);

  for (Tally* t : {&ballTally, &boxTally}) {
    ASSERT_EQ(t->collisionEnters, 1);
    const int64_t enter = t->enterFrames.front();
    std::vector<int64_t> everyLaterFrame;
    // The enter takes the place of a stay in its own frame, so stays start one frame later and run
    // up to and including the last frame.
    for (int64_t f = enter + 1; f <= engine.frameCount(); ++f) everyLaterFrame.push_back(f);
    EXPECT_EQ(t->stayFrames, everyLaterFrame);
    EXPECT_EQ(t->triggerEnters, 0);
  }
  EXPECT_EQ(ballTally.others, std::vector<std::string>{"box"});
  EXPECT_EQ(boxTally.others, std::vector<std::string>{"ball"});
  EXPECT_EQ(silentTally.collisionEnters + silentTally.collisionStays, 0) << "a disabled behaviour";
  EXPECT_NEAR(BallY(), 0.3f, 0.02f) << "rests on the box";

  const Collision2D& hit = ballTally.firstEnter;
  EXPECT_NEAR(hit.normal.x, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << "from the box towards the ball";
  EXPECT_LT(hit.relativeVelocity.y, -3) << "the speed of impact, before the landing stopped it";
  ASSERT_GE(hit.pointCount, 1);
  EXPECT_NEAR(hit.points[0].x, 0, 0.02f);
  EXPECT_NEAR(hit.points[0].y, 0, 0.02f);
  // Each side is told the contact from its own point of view, so the box gets the normal and the
  // relative velocity with their signs turned.
  EXPECT_NEAR(boxTally.firstEnter.normal.y, -1, 1e-4f);
  EXPECT_NEAR(boxTally.firstEnter.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
}

// Hears the first touch only: its class keeps the do-nothing stay hook.
class EnterCounter : public Behaviour {
 public:
  explicit EnterCounter(int& enters) : enters_(enters) {}
  void OnCollisionEnter(const Collision2D&) override { ++enters_; }

 private:
  int& enters_;
};

TEST_F(PhysicsTest, StaysReachTheSideThatHearsThemWhicheverSideThatIs) {
  using Mode = Rigidbody2D::CollisionDetectionMode;
  // Covers both listeners in both detection modes, since one side of the pair has no stay hook of
  // its own and must not silence the other.
  for (const auto& [listenerFalls, mode] : {std::pair{true, Mode::Discrete},
                                            {false, Mode::Discrete},
                                            {true, Mode::Continuous},
                                            {false, Mode::Continuous}}) {
    SCOPED_TRACE(listenerFalls ? "the falling ball hears stays" : "the box hears stays");
    SCOPED_TRACE(mode == Mode::Continuous ? "swept" : "in steps");
    Tally tally;
    int enters = 0;
    Rigidbody2D* body = Ball("ball", {0, 1}, {}, 1);
    body->SetCollisionDetectionMode(mode);
    GameObject& ball = body->gameObject();
    GameObject* floor = StaticBox("box", {0, -0.5f}, {4, 1});
    GameObject& listener = listenerFalls ? ball : *floor;
    GameObject& deaf = listenerFalls ? *floor : ball;
    listener.AddComponent<ContactProbe>(tally);
    deaf.AddComponent<EnterCounter>(enters);
    const int64_t from = engine.frameCount();
    engine.RunFrames(60);

    ASSERT_EQ(tally.collisionEnters, 1);
    EXPECT_EQ(enters, 1);
    // One stay for each frame after the enter, however the pair is ordered inside the physics.
    EXPECT_EQ(tally.collisionStays, engine.frameCount() - tally.enterFrames.front());
    EXPECT_GT(tally.enterFrames.front(), from);
    // Both go at once, so the next round's ball falls onto its own box alone, and their behaviours
    // are gone before the tally and the counter they refer to.
    Engine::Get().DestroyImmediate(&ball);
    Engine::Get().DestroyImmediate(floor);
  }
}

// Notes each object it first touches, with the frame.
class PartnerLog : public Behaviour {
 public:
  // The log is held by reference, and the partner is kept as a pointer just to tell one from
  // another.
  explicit PartnerLog(std::vector<std::pair<int64_t, const GameObject*>>& log) : log_(log) {}
  void OnCollisionEnter(const Collision2D& collision) override {
    log_.emplace_back(Engine::Get().frameCount(), collision.gameObject);
  }

 private:
  std::vector<std::pair<int64_t, const GameObject*>>& log_;
};

// Hundreds of fast balls in a well: every step moves their boxes and makes and ends
// thousands of contacts, as a big fall does. No pair may be missed (the balls would
// pass through each other) or made twice (a ball would meet the same one twice at once).
TEST_F(PhysicsTest, APackOfFastBallsMeetsEachPartnerOnceAndSettlesWithoutOverlap) {
  constexpr int kBalls = 240;
  constexpr float kDiameter = 0.6f;
  StaticBox("floor", {0, -0.5f}, {6, 1});
  StaticBox("left", {-2.5f, 10}, {1, 21});
  StaticBox("right", {2.5f, 10}, {1, 21});
  // Made at full size at once: each PartnerLog refers to its own element, and a vector that grew
  // could move them.
  std::vector<std::vector<std::pair<int64_t, const GameObject*>>> logs(kBalls);
  std::vector<Transform*> balls;
  constexpr int kPerRow = 5;
  for (int i = 0; i < kBalls; ++i) {
    const int row = i / kPerRow, column = i % kPerRow;
    // Columns are 0.8 apart and rows 0.7, more than the diameter of 0.6, so the balls start
    // without touching.
    const Vec2 at{-1.6f + 0.8f * static_cast<float>(column), 1 + 0.7f * static_cast<float>(row)};
    // Sideways from -12 to 12, downwards from 0 to 30. At 30 a ball moves 0.6 in a step, its whole
    // diameter, so pairs come and go quickly.
    const Vec2 velocity{static_cast<float>(i % 7 - 3) * 4, -static_cast<float>(i % 11) * 3};
    Rigidbody2D* body = Ball("ball" + std::to_string(i), at, velocity, 1);
    body->gameObject().AddComponent<PartnerLog>(logs[static_cast<size_t>(i)]);
    balls.push_back(&body->transform());
  }
  engine.RunFrames(400);

  for (const auto& log : logs) {
    // Sorting puts equal pairs of frame and partner side by side. Meeting the same partner again
    // in a later frame is fine, as the frame then differs.
    auto sorted = log;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "met the same partner twice in one step";
  }
  // A meeting of two balls counts twice, once in each log, and touches with the floor and walls
  // count too.
  size_t meetings = 0;
  for (const auto& log : logs) meetings += log.size();
  EXPECT_GT(meetings, static_cast<size_t>(kBalls) * 4) << "the pack did knock about";
  // A deep pile presses its lowest balls a little into each other, never half through.
  float closest = kDiameter;
  // The smallest distance starts at one diameter, so only balls that overlap can lower it. The
  // limit is 0.6 * 0.75 = 0.45.
  for (size_t a = 0; a < balls.size(); ++a) {
    for (size_t b = a + 1; b < balls.size(); ++b) {
      const Vec3 d = balls[a]->position() - balls[b]->position();
      closest = std::min(closest, std::hypot(d.x, d.y));
    }
  }
  EXPECT_GT(closest, kDiameter * 0.75f);
}

struct TriggerCase {
  const char* name;
  bool ballIsTrigger;
  bool boxIsTrigger;
};
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class PhysicsTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(PhysicsTriggerTest, PassingThroughGivesBothSidesOneEnter) {
  // At 0.2 units a step, 40 steps take the ball to x = 8, right through the gate between 1.5 and
  // 2.5.
  Rigidbody2D* ball = Ball("ball", {0, 0}, {10, 0}, 0);
  ball->GetComponent<Collider2D>()->SetIsTrigger(GetParam().ballIsTrigger);
  ball->gameObject().AddComponent<ContactProbe>(ballTally);
  GameObject* gate = StaticBox("gate", {2, 0}, {1, 1});
  gate->GetComponent<Collider2D>()->SetIsTrigger(GetParam().boxIsTrigger);
  gate->AddComponent<ContactProbe>(boxTally);
  engine.RunFrames(40);

  for (Tally* t : {&ballTally, &boxTally}) {
    EXPECT_EQ(t->triggerEnters, 1);
    // One trigger side turns the whole meeting into a trigger meeting, so neither side may hear a
    // collision, whichever of them is the trigger.
    EXPECT_EQ(t->collisionEnters + t->collisionStays, 0);
  }
  EXPECT_EQ(ballTally.others, std::vector<std::string>{"gate"});
  EXPECT_EQ(ball->velocity(), Vec2(10, 0)) << "a trigger does not push";
  EXPECT_NEAR(ball->transform().position().x, 8, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsSides, PhysicsTriggerTest,
                         ::testing::Values(TriggerCase{"StaticTrigger", false, true},
                                           TriggerCase{"MovingTrigger", true, false},
                                           TriggerCase{"BothTriggers", true, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsTest, ContactsNeedADynamicSide) {
  struct Case {
    const char* name;
    bool moverKinematic;
    bool targetHasBody;
    bool targetKinematic;
    bool touch;
  };
  // A static or kinematic object meets another such object without a contact. The kinematic mover
  // is heard only once the target has a body that is not kinematic.
  const Case cases[] = {
      {"dynamic meets static", false, false, false, true},
      {"kinematic meets static", true, false, false, false},
      {"kinematic meets kinematic", true, true, true, false},
      {"kinematic meets dynamic", true, true, false, true},
  };
  float y = 0;
  for (const Case& c : cases) {
    Tally tally;
    Rigidbody2D* mover = Ball(c.name, {0, y}, {5, 0}, 0);
    mover->SetIsKinematic(c.moverKinematic);
    mover->gameObject().AddComponent<ContactProbe>(tally);
    // The surfaces meet once the mover has covered 0.4 units. At 0.1 a step that is 4 steps, so
    // the 20 below are enough.
    GameObject* target = Circle("target", {1, y}, 0.3f);
    if (c.targetHasBody) {
      auto* body = target->AddComponent<Rigidbody2D>();
      body->SetGravityScale(0);
      body->SetIsKinematic(c.targetKinematic);
    }
    engine.RunFrames(20);
    EXPECT_EQ(tally.collisionEnters > 0, c.touch) << c.name;
    // The objects of each case stay in the world, so the next case gets a row of its own.
    y += 10;
  }
}

struct OffCase {
  const char* name;
  std::function<void(GameObject& box)> switchOff;
  std::function<void(GameObject& box)> switchOn;
};
void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

class PhysicsOffTest : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(PhysicsOffTest, ColliderOutOfPlayMeetsNothingAndIsNotFound) {
  DropBallOnBox();
  // Switched off before the first step, so a contact cannot have begun already.
  GetParam().switchOff(*box);
  engine.RunFrames(40);

  EXPECT_EQ(ballTally.collisionEnters + ballTally.collisionStays + ballTally.triggerEnters, 0);
  EXPECT_EQ(boxTally.collisionEnters + boxTally.collisionStays, 0);
  // In 0.8 s a free fall covers a little over 3 units, which takes the ball from 1 to below the
  // box.
  EXPECT_LT(BallY(), -1) << "fell through";
  const int boxOnly = 1 << 5;
  // The layer is changed while the collider is out of play; the searches after switchOn use the
  // same mask, so they also show that the change was kept.
  box->SetLayer(5);
  EXPECT_EQ(Physics2D::OverlapCircle({0, -0.5f}, 0.1f, boxOnly), nullptr);
  EXPECT_TRUE(Physics2D::LinecastAll({-5, -0.5f}, {5, -0.5f}, boxOnly).empty());

  GetParam().switchOn(*box);
  EXPECT_NE(Physics2D::OverlapCircle({0, -0.5f}, 0.1f, boxOnly), nullptr);
  EXPECT_EQ(Physics2D::LinecastAll({-5, -0.5f}, {5, -0.5f}, boxOnly).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWays, PhysicsOffTest,
    ::testing::Values(
        OffCase{"ColliderDisabled",
                [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); },
                [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(true); }},
        OffCase{"ObjectInactive", [](GameObject& b) { b.SetActive(false); },
                [](GameObject& b) { b.SetActive(true); }},
        OffCase{"ParentInactive",
                [](GameObject& b) {
                  // Here neither the box nor its collider is switched off: being below an inactive
                  // parent must be enough. The way back on finds the parent through the box.
                  GameObject* parent = GameObject::Create("parent");
                  b.transform().SetParent(&parent->transform());
                  parent->SetActive(false);
                },
                [](GameObject& b) { b.transform().parent()->gameObject().SetActive(true); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsTest, CollisionMatrixKeepsIgnoredLayersApart) {
  // The last pair reaches the two ends of the layer range, 0 and 31.
  const std::pair<int, int> pairs[] = {{8, 9}, {17, 20}, {0, 31}};
  float x = 0;
  for (auto [ballLayer, boxLayer] : pairs) {
    // Clears the pair of the round before, so just one pair is ignored at a time.
    Physics2D::ResetCollisionMatrix();
    Physics2D::IgnoreLayerCollision(ballLayer, boxLayer);
    // Asked with the layers the other way round: ignoring holds in both directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(boxLayer, ballLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ballLayer, ballLayer));

    Tally ignored, met;
    Rigidbody2D* passing = Ball("passing", {x, 1}, {}, 1);
    passing->gameObject().SetLayer(ballLayer);
    passing->gameObject().AddComponent<ContactProbe>(ignored);
    Rigidbody2D* landing = Ball("landing", {x + 2, 1}, {}, 1);
    // Has to differ from the ignored ball layer, so it is 0 except in the round where that is 0
    // itself.
    landing->gameObject().SetLayer(ballLayer == 0 ? 1 : 0);
    landing->gameObject().AddComponent<ContactProbe>(met);
    // Reaches from x - 1 to x + 3, under both balls, so one box shows the ignored and the normal
    // meeting side by side.
    StaticBox("box", {x + 1, -0.5f}, {4, 1})->SetLayer(boxLayer);
    engine.RunFrames(40);

    EXPECT_EQ(ignored.collisionEnters, 0) << ballLayer << " vs " << boxLayer;
    EXPECT_LT(passing->transform().position().y, -1) << ballLayer << " vs " << boxLayer;
    EXPECT_EQ(met.collisionEnters, 1) << "other layers still meet";
    x += 10;
  }
}

TEST_F(PhysicsTest, LayerAndMatrixChangesReachShapesAlreadyOverlapping) {
  Physics2D::IgnoreLayerCollision(8, 9);
  Rigidbody2D* ball = Ball("ball", {0, 0.1f}, {}, 0);  // sunk a little into the box below
  ball->gameObject().SetLayer(8);
  ball->gameObject().AddComponent<ContactProbe>(ballTally);
  StaticBox("box", {0, -0.5f}, {4, 1})->SetLayer(9);
  engine.RunFrames(5);
  EXPECT_EQ(ballTally.collisionEnters, 0);

  // Nothing moves here, so only a refilter of the existing shapes can start or end contacts.
  Physics2D::IgnoreLayerCollision(8, 9, false);
  engine.RunFrames(5);
  EXPECT_EQ(ballTally.collisionEnters, 1) << "after the matrix change";

  Physics2D::IgnoreLayerCollision(8, 9);
  engine.RunFrames(2);
  // Two frames are allowed for the contact to end; from then on the count must stand still.
  const int stays = ballTally.collisionStays;
  engine.RunFrames(5);
  EXPECT_EQ(ballTally.collisionStays, stays) << "the contact went on though its layers are ignored";

  // Layer 0 is not ignored against 9, while the pair 8 and 9 still is, so the new enter comes from
  // the ball's change of layer.
  ball->gameObject().SetLayer(0);
  engine.RunFrames(5);
  EXPECT_EQ(ballTally.collisionEnters, 2) << "after the layer change";
}

TEST_F(PhysicsTest, AShapeOnALayerThatMeetsNoLayerTouchesOnceItsLayerMeetsOne) {
  // Cuts layer 20 off from all 32 layers, itself included. The matrix concerns contacts, not
  // queries, which must still find the box.
  for (int layer = 0; layer < 32; ++layer) Physics2D::IgnoreLayerCollision(20, layer);
  Rigidbody2D* ball = Ball("ball", {0, 0.1f}, {}, 0);  // at rest, sunk a little into the box below
  ball->gameObject().SetLayer(8);
  ball->gameObject().AddComponent<ContactProbe>(ballTally);
  GameObject* floor = StaticBox("box", {0, -0.5f}, {4, 1});
  floor->SetLayer(20);
  engine.RunFrames(5);
  EXPECT_EQ(ballTally.collisionEnters, 0);
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, -0.5f}, 0.1f)), std::vector<std::string>{"box"})
      << "queries still find it";

  // Only the box changes here: the resting ball looks for no new pair.
  floor->SetLayer(9);
  engine.RunFrames(5);
  EXPECT_EQ(ballTally.collisionEnters, 1);
}

struct HookCase {
  const char* name;
  std::function<void(ContactProbe& self, GameObject& other)> action;
  int deliveries;  // enters the two sides get together
};
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class PhysicsHookTest : public PhysicsTest, public ::testing::WithParamInterface<HookCase> {};

// Both probes get the same action, and the sum tells how far delivery went: 1 if the first hook
// puts a side out of play before the other is told, 2 if both hear the touch, 4 if the pair is
// entered a second time.
TEST_P(PhysicsHookTest, HooksMayChangeTheWorldWhileContactsAreDelivered) {
  DropBallOnBox();
  ballProbe->onEnter = GetParam().action;
  boxProbe->onEnter = GetParam().action;
  engine.RunFrames(60);
  EXPECT_EQ(ballTally.collisionEnters + boxTally.collisionEnters, GetParam().deliveries);
}

// The deferred Destroy is expected to silence the second side just as DestroyImmediate does, with
// one enter in all.
INSTANTIATE_TEST_SUITE_P(
    PhysicsActions, PhysicsHookTest,
    ::testing::Values(
        HookCase{"DestroyTheOther", [](ContactProbe&, GameObject& o) { Destroy(&o); }, 1},
        HookCase{"DestroyTheOtherAtOnce",
                 [](ContactProbe&, GameObject& o) { DestroyImmediate(&o); }, 1},
        HookCase{"DestroySelfAtOnce",
                 [](ContactProbe& self, GameObject&) { DestroyImmediate(&self.gameObject()); }, 1},
        HookCase{
            "SwitchTheOtherColliderOff",
            [](ContactProbe&, GameObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); },
            1},
        HookCase{"DeactivateTheOther", [](ContactProbe&, GameObject& o) { o.SetActive(false); }, 1},
        HookCase{"RemoveOwnBody",
                 [](ContactProbe& self, GameObject&) { Destroy(self.GetComponent<Rigidbody2D>()); },
                 2},
        // The box's shape moves to its new body: that is a new contact, entered again.
        HookCase{"GiveTheOtherABody",
                 [](ContactProbe&, GameObject& o) {
                   // Keeps it to one body per object: the ball has one from the start, and the box
                   // must not get another at the second enter.
                   if (!o.GetComponent<Rigidbody2D>()) {
                     o.AddComponent<Rigidbody2D>()->SetIsKinematic(true);
                   }
                 },
                 4},
        HookCase{"ResizeAndMove",
                 [](ContactProbe& self, GameObject&) {
                   // Only the ball has a body, so the box's own hook changes nothing. The ball
                   // leaves for x = 10, clear of the box that ends at x = 2, so no second touch
                   // follows.
                   if (!self.GetComponent<Rigidbody2D>()) return;
                   self.GetComponent<CircleCollider2D>()->SetRadius(0.1f);
                   self.transform().Translate({10, 0});
                   self.gameObject().SetLayer(4);
                 },
                 2},
        HookCase{"QueryInsideTheHook",
                 [](ContactProbe& self, GameObject&) {
                   // The results are not used. What counts is that a query in the middle of
                   // delivery neither loses an enter nor adds one.
                   Physics2D::OverlapCircleAll(self.transform().position().xy(), 2);
                   Physics2D::LinecastAll({-3, 0}, {3, 0});
                 },
                 2}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapTestsShapesNotTheirBounds) {
  Circle("diagonal disc", {1, 1}, 0.5f);
  GameObject* turned = StaticBox("turned box", {-2, 0}, {1, 1});
  turned->transform().SetRotation(Quaternion::AngleAxis(45, {0, 0, 1}));
  StaticBox("square box", {0, -2}, {1, 1});

  // The disc's centre is 1.414 away and its radius 0.5, so its edge is 0.914 from the origin: out
  // of reach for 0.8, within reach for 0.95. Its bounding square starts at 0.5, 0.5 and overlaps
  // that of either query.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.8f).empty()) << "bounds overlap, discs do not";
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 0.95f)),
            std::vector<std::string>{"diagonal disc"});
  // The turned box reaches x = -2 + 0.707; the square one only y = -1.5.
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({-1, 0}, 0.35f)),
            std::vector<std::string>{"turned box"});
  // Reaches down to y = -1.45, just short of the square box's top. Had that box been taken for a
  // turned one, its corner at -1.293 would have been hit.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, -1}, 0.45f).empty());
}

TEST_F(PhysicsTest, OverlapFindsTriggersAndHonoursTheMask) {
  GameObject* cell = Circle("cell", {0, 0}, 0.3f);
  cell->SetLayer(10);
  cell->GetComponent<Collider2D>()->SetIsTrigger(true);
  // Both discs cover the origin but lie on different layers, so the masks below decide alone which
  // one is returned.
  Circle("ball", {0.2f, 0}, 0.3f)->SetLayer(9);

  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 0.1f)),
            (std::vector<std::string>{"cell", "ball"}));
  EXPECT_EQ(NamesOf(Physics2D::OverlapCircleAll({0, 0}, 0.1f, 1 << 10)),
            std::vector<std::string>{"cell"});
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, 1 << 9)->name(), "ball");
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, 1 << 3), nullptr);
}

struct ChangeCase {
  const char* name;
  std::function<void(GameObject& parent, GameObject& child)> change;
  Vec2 nowThere;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class PhysicsChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PhysicsChangeTest, StaticShapeFollowsItsObjectAndSettings) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = Circle("child", {1, 0}, 0.25f, &parent->transform());
  // This query, and the step after it, make sure the shape is already in the physics world, so the
  // change must update it and not just be read when it is first built.
  ASSERT_NE(Physics2D::OverlapCircle({1, 0}, 0.01f), nullptr);
  engine.Step();

  GetParam().change(*parent, *child);
  // Asked with no step after the change, so the query must bring the shape up to date by itself.
  EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 0.01f), nullptr) << "still at the old place";
  EXPECT_EQ(Physics2D::OverlapCircle(GetParam().nowThere, 0.01f),
            child->GetComponent<Collider2D>());
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsChanges, PhysicsChangeTest,
    ::testing::Values(ChangeCase{"ParentMoved",
                                 [](GameObject& p, GameObject&) {
                                   p.transform().SetPosition({0, 5});
                                 },
                                 {1, 5}},
                      ChangeCase{"ParentTurned",
                                 [](GameObject& p, GameObject&) {
                                   p.transform().SetRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
                                 },
                                 {0, 1}},
                      ChangeCase{"ParentScaled",
                                 [](GameObject& p, GameObject&) {
                                   // The centre goes to x = 3 and the radius from 0.25 to 0.75.
                                   // The point 3.7 is inside only if the radius grew too;
                                   // unscaled, the disc would end at 3.25.
                                   p.transform().SetLocalScale({3, 3, 1});
                                 },
                                 {3.7f, 0}},
                      ChangeCase{"ParentTweened",
                                 [](GameObject& p, GameObject&) {
                                   Tween::MoveTo(p, {0, -4, 0}, 0.1f);
                                   // Ten frames of 0.02 s are twice the tween's time, so the
                                   // parent has arrived.
                                   Engine::Get().RunFrames(10);
                                 },
                                 {1, -4}},
                      ChangeCase{"OffsetChanged",
                                 [](GameObject&, GameObject& c) {
                                   c.GetComponent<Collider2D>()->SetOffset({0, 2});
                                 },
                                 {1, 2}},
                      ChangeCase{"RadiusChanged",
                                 [](GameObject&, GameObject& c) {
                                   auto* circle = c.GetComponent<CircleCollider2D>();
                                   // The offset puts the centre at the origin, and 0.5 lies within
                                   // the new radius of 0.6 but beyond the old 0.25, so both
                                   // changes have to arrive. The old place at x = 1 is then free.
                                   circle->SetOffset({-1, 0});
                                   circle->SetRadius(0.6f);
                                 },
                                 {0.5f, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsTest, BoxSizeChangesAtRunTime) {
  GameObject* resized = StaticBox("box", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0}, 0.01f), nullptr);
  // The right edge goes from 0.5 to 1, so the point at 0.9 changes from outside to inside.
  resized->GetComponent<BoxCollider2D>()->SetSize({2, 1});
  EXPECT_NE(Physics2D::OverlapCircle({0.9f, 0}, 0.01f), nullptr);
}

TEST_F(PhysicsTest, LinecastReturnsHitsNearestFirst) {
  // Created far to near, so creation order cannot pass for distance order.
  for (float x : {5.0f, 3.0f, 1.0f}) StaticBox("box" + std::to_string(int(x)), {x, 0}, {1, 1});
  GameObject* hidden = StaticBox("other layer", {0.2f, 0}, {0.2f, 0.2f});
  hidden->SetLayer(3);

  // The mask leaves out layer 3, whose small box at 0.1 to 0.3 would otherwise be the nearest hit,
  // as the single Linecast further down shows.
  const std::vector<RaycastHit2D> hits = Physics2D::LinecastAll({0, 0}, {10, 0}, ~(1 << 3));
  ASSERT_EQ(hits.size(), 3u);
  const float entries[] = {0.5f, 2.5f, 4.5f};
  for (size_t i = 0; i < hits.size(); ++i) {
    // lround takes halves away from zero, so the near faces 0.5, 2.5 and 4.5 give the names box1,
    // box3 and box5.
    EXPECT_EQ(hits[i].collider->name(), "box" + std::to_string(std::lround(entries[i])));
    EXPECT_NEAR(hits[i].point.x, entries[i], 0.02f);
    EXPECT_NEAR(hits[i].point.y, 0, 1e-4f);
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[i].distance, hits[i].point.x, 1e-4f);
    // The line is 10 units long, so the fraction is the distance over 10.
    EXPECT_NEAR(hits[i].fraction, hits[i].distance / 10, 1e-5f);
  }
  EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).collider, hidden->GetComponent<Collider2D>());
  EXPECT_FALSE(Physics2D::Linecast({0, 0.8f}, {10, 0.8f})) << "passes above them all";
  // The vector {2, 0} gives just the direction and 3 the reach: the faces at 0.5 and 2.5 are hit,
  // the one at 4.5 is not. A reach of 2 * 3 would have given three hits.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {2, 0}, 3, ~(1 << 3)).size(), 2u);
  EXPECT_TRUE(Physics2D::LinecastAll({1, 1}, {1, 1}).empty()) << "no length, no hits";
}

TEST_F(PhysicsTest, CastStartingInsideAColliderHitsItAtOnce) {
  StaticBox("around", {0, 0}, {2, 2});
  StaticBox("ahead", {4, 0}, {1, 1});
  const std::vector<RaycastHit2D> hits = Physics2D::LinecastAll({0, 0}, {0, 10});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->name(), "around");
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec2(0, 0));
  // There is no surface at the start point, so the normal is the cast's direction turned round: up
  // becomes down.
  EXPECT_EQ(hits[0].normal, Vec2(0, -1));
  // Starting inside one box does not end the cast; the box ahead is found as well.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10).size(), 2u);
}

// ---------------------------------------------------------------------------
// Runs
// ---------------------------------------------------------------------------

// Builds a field of discs (some in groups under parents) and a few flying balls,
// plays it and reports what overlap queries and the balls' paths give.
std::vector<std::string> PlayAField() {
  // Backend and engine live only as long as this call, so each play starts from an empty world and
  // nothing carries over to the next.
  HeadlessBackend backend{450, 800, Engine::kFixedDeltaTime};
  Engine engine(backend);
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps round by rule, so the sequence is the same in each play. The upper
    // 24 bits over 2^24 give a value from 0 up to but not including 1, which a float holds
    // exactly.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<GameObject*> groups;
  for (int g = 0; g < 4; ++g) {
    groups.push_back(GameObject::Create("group" + std::to_string(g)));
    groups.back()->transform().SetPosition({next() * 2 - 1, next() * 2 - 1});
  }
  for (int i = 0; i < 120; ++i) {
    GameObject* disc = GameObject::Create("disc" + std::to_string(i),
                                          i % 3 ? &groups[i % 4]->transform() : nullptr);
    // The braces matter: inside them the two next() calls run from left to right, so x always gets
    // the earlier number.
    disc->transform().SetLocalPosition({next() * 8 - 4, next() * 8 - 4});
    disc->AddComponent<CircleCollider2D>()->SetRadius(0.2f + next() * 0.3f);
    if (i % 5 == 0) disc->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  }
  std::vector<Rigidbody2D*> balls;
  for (int i = 0; i < 3; ++i) {
    GameObject* ball = GameObject::Create("ball" + std::to_string(i));
    ball->transform().SetPosition({-6, static_cast<float>(i) * 2 - 2});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    balls.push_back(ball->AddComponent<Rigidbody2D>());
    balls.back()->SetVelocity({15, next() * 4 - 2});
  }
  engine.RunFrames(30);

  std::vector<std::string> seen;
  for (int q = 0; q < 10; ++q) {
    for (Collider2D* c : Physics2D::OverlapCircleAll({next() * 8 - 4, next() * 8 - 4}, 1)) {
      seen.push_back(c->name());
    }
    // Closes each query's list, so a name that moved from one query to the next makes a difference
    // in the comparison.
    seen.push_back("|");
  }
  for (Rigidbody2D* ball : balls) {
    const Vec3 p = ball->transform().position();
    // std::to_string writes six decimals, so the paths are compared to that precision.
    seen.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
  }
  return seen;
}

TEST(PhysicsRunsTest, SameBuildGivesTheSameResults) {
  const std::vector<std::string> first = PlayAField();
  const std::vector<std::string> second = PlayAField();
  EXPECT_GT(std::count(first.begin(), first.end(), "|"), 0);
  // Ten separators and three ball positions make 13 entries, so more than 30 means at least 18
  // colliders found.
  EXPECT_GT(first.size(), 30u) << "the queries found little";
  EXPECT_EQ(first, second);
}

// Built by appending: GCC 12's Release build sees a false overlap (-Wrestrict)
// in a literal plus a temporary string.
std::string NumberedName(char prefix, int number) {
  return std::string(1, prefix).append(std::to_string(number));
}

TEST_F(PhysicsTest, OverlapsAtManyCentresAreTheOnesAskedOneByOne) {
  // Circles and turned boxes on two layers, a trigger, one switched off, one falling.
  for (int i = 0; i < 30; ++i) {
    const int row = i / 6;
    const int column = i % 6;
    GameObject* c = Circle(NumberedName('c', i), {column * 0.8f, row * 0.7f}, 0.3f);
    // Every third circle is on layer 2 and the rest on layer 1, so the masks with and without
    // layer 2 give different answers.
    c->SetLayer(i % 3 == 0 ? 2 : 1);
    if (i % 7 == 0) c->GetComponent<Collider2D>()->SetIsTrigger(true);
    if (i == 11) c->GetComponent<Collider2D>()->SetEnabled(false);
  }
  for (int i = 0; i < 6; ++i) {
    GameObject* b = StaticBox(NumberedName('b', i), {i * 0.9f + 0.2f, 1.3f}, {0.5f, 0.2f});
    b->transform().SetRotation(Quaternion::Euler(0, 0, 25.0f * i));
    b->SetLayer(1);
  }
  Ball("falling", {2, 2}, {}, 1)->gameObject().SetLayer(1);
  // Gives the falling ball a few steps, so a body that has really moved is among the shapes.
  engine.RunFrames(3);
  std::vector<Vec2> field;
  // The grid reaches a little past the shapes on the left and below, so some centres find nothing.
  for (float x = -0.5f; x <= 5; x += 0.37f) {
    for (float y = -0.5f; y <= 3.5f; y += 0.41f) field.push_back({x, y});
  }
  // Besides a field: two centres far apart, and one that is not a number.
  const std::vector<Vec2> farApart{{1, 1}, {20000, 1}, {2, 0.5f}};
  // The centre with NAN must not spoil the answers for the ordinary ones before and after it.
  const std::vector<Vec2> oneOdd{{1, 1}, {NAN, 0}, {2, 0.5f}};
  for (const std::vector<Vec2>& centres : {field, farApart, oneOdd}) {
    for (const int mask : {1 << 1, (1 << 1) | (1 << 2), Physics2D::kAllLayers}) {
      const auto all = Physics2D::OverlapCircleAllAt(centres, 0.5f, mask);
      ASSERT_EQ(all.size(), centres.size());
      for (size_t i = 0; i < centres.size(); ++i) {
        // The names are compared in order, so the joint query must also list its finds in the same
        // order as the single one.
        EXPECT_EQ(NamesOf(all[i]), NamesOf(Physics2D::OverlapCircleAll(centres[i], 0.5f, mask)))
            << "mask " << mask << " at " << centres[i].x << ", " << centres[i].y;
      }
    }
  }
  EXPECT_TRUE(Physics2D::OverlapCircleAllAt({}, 0.5f, Physics2D::kAllLayers).empty());
}

// More static shapes than a step builds unasked: a row of a thousand balls.
class PhysicsBigFieldTest : public PhysicsTest {
 protected:
  static constexpr int kFieldBalls = 1000;
  GameObject* BuildField() {
    GameObject* last = nullptr;
    for (int i = 0; i < kFieldBalls; ++i) {
      // One unit apart with a radius of 0.3, the balls do not touch, so a small circle on the last
      // one finds that one alone.
      last = Circle("cell " + std::to_string(i), {i * 1.0f, 0}, 0.3f);
    }
    return last;
  }
};

TEST_F(PhysicsBigFieldTest, AQueryFindsTheLastShapeOfTheFieldInItsFirstFrame) {
  GameObject* last = BuildField();
  // A single step, so the query cannot count on the field having been built up over several
  // frames.
  engine.Step();
  const std::vector<Collider2D*> found =
      Physics2D::OverlapCircleAll(last->transform().position().xy(), 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], last->GetComponent<Collider2D>());
}

TEST_F(PhysicsBigFieldTest, ABallDroppedWithTheFieldLandsOnItsLastShape) {
  GameObject* last = BuildField();
  // Straight above the last ball, with a gap of 1 - 0.3 - 0.3 = 0.4 to fall through: about 15
  // steps of the 60.
  Rigidbody2D* ball = Ball("ball", last->transform().position().xy() + Vec2{0, 1}, {}, 1);
  ball->gameObject().AddComponent<ContactProbe>(ballTally);
  engine.RunFrames(60);
  ASSERT_GE(ballTally.collisionEnters, 1);
  // Coming down on a round top, the ball may touch more than once, so just its first partner is
  // checked.
  EXPECT_EQ(ballTally.others.front(), last->name());
}

TEST_F(PhysicsTest, ShapesWithdrawnBeforeTheStepThatWouldPairThemLeaveNothingBehind) {
  DropBallOnBox();
  engine.RunFrames(2);
  // Many shapes built for a query and switched off again before the next step,
  // some of them where the ball falls.
  std::vector<GameObject*> shortLived;
  // The row runs from x = -3 to 2.9 at a height of 0.4 to 0.6. After two steps the ball's lower
  // edge is still near 0.69, so it has not touched the row yet but would meet it on the way down.
  for (int i = 0; i < 60; ++i)
    shortLived.push_back(StaticBox(NumberedName('s', i), {i * 0.1f - 3, 0.5f}, {0.2f, 0.2f}));
  // The query comes before the next step, so these shapes enter the physics world without any step
  // having looked at them.
  EXPECT_FALSE(Physics2D::OverlapCircleAll({0, 0.5f}, 0.05f).empty());
  for (GameObject* shape : shortLived) shape->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0.5f}, 0.05f).empty());
  engine.RunFrames(60);
  // The one partner heard of is the box: the withdrawn row neither stopped the ball nor left a
  // contact to report.
  EXPECT_EQ(ballTally.collisionEnters, 1);
  EXPECT_EQ(ballTally.others, std::vector<std::string>{"box"});
  EXPECT_NEAR(BallY(), 0.3f, 0.05f) << "resting on the box";
}

TEST_F(PhysicsTest, OverlapOrderFollowsCreationThenAttachment) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* late = GameObject::Create("late");
  GameObject* early = Circle("early", {0, 0}, 0.5f, &parent->transform());
  early->AddComponent<BoxCollider2D>();
  // Gets its collider after both of early's, yet must be listed first, because the object itself
  // was created earlier.
  late->AddComponent<CircleCollider2D>();
  // Creation: parent, late, early. Attachment on "early": circle, then box.
  const std::vector<Collider2D*> found = Physics2D::OverlapCircleAll({0, 0}, 0.1f);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], late->GetComponent<Collider2D>());
  EXPECT_EQ(found[1], early->GetComponent<CircleCollider2D>());
  EXPECT_EQ(found[2], early->GetComponent<BoxCollider2D>());
}

}  // namespace
