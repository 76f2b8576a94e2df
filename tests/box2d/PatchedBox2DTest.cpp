// The Box2D this game links is ours, patched (third_party/box2d/PATCHES.md): a pack of
// falling balls goes through the grid pair search, the contact index, the quick test of
// apart circles and the bodies' touching lists, and the profile timers read no clock. Linked
// against any other Box2D this would not build or would fail.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr float kRadius = 0.25f;

void AddBox(b2World& world, float halfWidth, float height) {
  b2BodyDef def;
  b2Body* ground = world.CreateBody(&def);
  b2EdgeShape edge;
  const b2Vec2 corners[] = {
      {-halfWidth, height}, {-halfWidth, 0}, {halfWidth, 0}, {halfWidth, height}};
  for (int i = 0; i < 3; ++i) {
    edge.SetTwoSided(corners[i], corners[i + 1]);
    ground->CreateFixture(&edge, 0);
  }
}

void AddPack(b2World& world) {
  b2CircleShape circle;
  circle.m_radius = kRadius;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      // Columns to either side of the middle one, in whole steps.
      const int fromMiddle = column - kColumns / 2;
      def.position.Set(static_cast<float>(fromMiddle) * 2.1f * kRadius, 1 + row * 2.1f * kRadius);
      world.CreateBody(&def)->CreateFixture(&circle, 1);
    }
  }
}

// Every body's touching list is the touching part of its contact list, in that order:
// the island search walks it instead, so the same islands come out.
void ExpectTouchingListsMatchContactLists(const b2World& world) {
  int touching = 0;
  for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    std::vector<const b2Contact*> expected, listed;
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
      if (e->contact->IsTouching()) expected.push_back(e->contact);
    }
    for (const b2ContactEdge* e = body->GetTouchingContactList(); e; e = e->nextTouching) {
      listed.push_back(e->contact);
    }
    ASSERT_EQ(listed, expected) << "a body at " << body->GetPosition().x << ", "
                                << body->GetPosition().y;
    touching += static_cast<int>(listed.size());
  }
  EXPECT_GT(touching, 0) << "nothing touched, so nothing was compared";
}

TEST(PatchedBox2D, AFallingPackIsPairedThroughTheGridAndItsContactsAreIndexed) {
  b2World world({0, -10});
  AddBox(world, kColumns * kRadius * 1.2f, 20);
  AddPack(world);
  for (int step = 0; step < 60; ++step) world.Step(1 / 60.0f, 8, 3);

  const b2ContactManager& contacts = world.GetContactManager();
  EXPECT_GT(contacts.m_broadPhase.GetGridSearchCount(), 0)
      << "hundreds of moved balls a step searched the tree one by one";
  ASSERT_GT(world.GetContactCount(), kColumns * kRows);
  EXPECT_EQ(contacts.m_contactIndex.GetCount(), static_cast<size_t>(world.GetContactCount()));
  EXPECT_EQ(world.GetProfile().solve, 0.0f) << "the profile timers read the clock";
  EXPECT_GT(contacts.m_apartCirclesSettled, 0) << "near balls apart were updated in full";
  ExpectTouchingListsMatchContactLists(world);
}

TEST(PatchedBox2D, DestroyedBodiesLeaveTheContactIndexWithTheirContacts) {
  b2World world({0, -10});
  AddBox(world, kColumns * kRadius * 1.2f, 20);
  AddPack(world);
  for (int step = 0; step < 30; ++step) world.Step(1 / 60.0f, 8, 3);
  int destroyed = 0;
  for (b2Body* body = world.GetBodyList(); body;) {
    b2Body* next = body->GetNext();
    if (body->GetType() == b2_dynamicBody && destroyed++ % 2 == 0) world.DestroyBody(body);
    body = next;
  }
  world.Step(1 / 60.0f, 8, 3);
  EXPECT_EQ(world.GetContactManager().m_contactIndex.GetCount(),
            static_cast<size_t>(world.GetContactCount()));
  ExpectTouchingListsMatchContactLists(world);
  for (int step = 0; step < 30; ++step) world.Step(1 / 60.0f, 8, 3);
  ExpectTouchingListsMatchContactLists(world);
}

// A refilter no longer flags each contact of the fixture; the contact sees the
// fixture's count of refilters differ. Either way the next step filters it again.
TEST(PatchedBox2D, ARefilteredFixtureHasItsContactsFilteredAgainOnTheNextStep) {
  b2World world({0, 0});
  b2CircleShape circle;
  circle.m_radius = kRadius;
  b2Fixture* fixtures[2];
  for (int i = 0; i < 2; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(static_cast<float>(i) * kRadius, 0);  // overlapping
    fixtures[i] = world.CreateBody(&def)->CreateFixture(&circle, 1);
  }
  world.Step(1 / 60.0f, 8, 3);
  ASSERT_EQ(world.GetContactCount(), 1);
  ASSERT_TRUE(world.GetContactList()->IsTouching());

  b2Filter refusing = fixtures[1]->GetFilterData();
  refusing.maskBits = 0;
  fixtures[1]->SetFilterData(b2Filter(fixtures[1]->GetFilterData()));  // the same filter again
  world.Step(1 / 60.0f, 8, 3);
  EXPECT_EQ(world.GetContactCount(), 1) << "a refilter that changes nothing ends nothing";
  fixtures[1]->SetFilterData(refusing);
  world.Step(1 / 60.0f, 8, 3);
  EXPECT_EQ(world.GetContactCount(), 0) << "the refused pair still touches";
}

}  // namespace
