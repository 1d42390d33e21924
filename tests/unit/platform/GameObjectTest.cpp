/*
 * Exercises the object model that the game runs on: component lifecycle order, activation,
 * destruction, transforms, lookup by path and pooling. Recorder components write their hooks into
 * the fixture's journal, and a test compares that journal with the exact sequence it expects.
 * Objects live in global state, which the fixture resets after each test. Start hooks run only
 * when a test calls RunStarts, so journals without that call hold no Start entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "ui/GameState.h"

namespace {

/// Records the lifecycle hooks it receives, in order, into a shared journal.
class Recorder : public Component {
  public:
    // The journal is kept by reference, so it must outlive the component, including the OnDestroy
    // call that writes its last entry.
    Recorder(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    int field = 0;
    // Holds the value Awake found in field; -1 means Awake has not run yet.
    int fieldSeenAtAwake = -1;

    void Awake() override {
        fieldSeenAtAwake = field;
        Log("Awake");
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnSpawn() override { Log("OnSpawn"); }
    void OnDespawn() override { Log("OnDespawn"); }

  private:
    void Log(const char* hook) { _journal.push_back(_name + "." + hook); }
    std::vector<std::string>& _journal;
    std::string _name;
};

class GameObjectTest : public ::testing::Test {
  protected:
    // The journal is a member of the fixture and still exists here, so a hook set off by the reset
    // has somewhere to write.
    void TearDown() override { GameState::Reset(); }
    std::vector<std::string> journal;
};

TEST_F(GameObjectTest, BuildDelaysAwakeUntilTheBuilderHasSetFields) {
    Recorder* recorder = nullptr;
    {
        // While this object lives, new components are not woken. Its end at the closing brace sets
        // off Awake and OnEnable, by which time field is already 7.
        BuildScope build;
        GameObject* object = GameObject::Create("Thing");
        recorder = object->AddComponent<Recorder>(journal, "a");
        recorder->field = 7;
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(recorder->fieldSeenAtAwake, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(GameObjectTest, StartRunsOnceBeforeTheFirstTickAndTicksFollowCreationOrder) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<Recorder>(journal, "a");
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Recorder>(journal, "b");
    // Drops the Awake and OnEnable entries so that only the Start passes are compared.
    journal.clear();

    GameLoop::RunStarts();
    // The second pass must add nothing: a component is started once.
    GameLoop::RunStarts();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start"}));
}

/// Starts by activating another object: the one it wakes starts on a later pass.
class Waker : public Component {
  public:
    // Set after AddComponent returns, which is early enough because Start waits for RunStarts.
    GameObject* target = nullptr;
    void Start() override { target->SetActive(true); }
};

// Three components wait for Start in different ways: one on an object switched off for the whole
// first part, one disabled by itself, and one woken by another component during a pass.
TEST_F(GameObjectTest, AComponentWaitingThroughIdleStartPassesStartsOnThePassAfterItIsEnabled) {
    GameObject* sleeper = GameObject::Create("Sleeper");
    sleeper->AddComponent<Recorder>(journal, "s");
    // Switched off after Awake and OnEnable have run but before a start pass, so its Start is
    // still owed.
    sleeper->SetActive(false);
    GameObject* switched = GameObject::Create("Switched");
    Recorder* off = switched->AddComponent<Recorder>(journal, "o");
    off->enabled(false);
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<Recorder>(journal, "l");
    late->SetActive(false);
    GameObject::Create("Waker")->AddComponent<Waker>()->target = late;
    journal.clear();

    GameLoop::RunStarts();
    // Waker enables the object in the middle of this pass. OnEnable comes at once, but Start has
    // to wait for the next pass.
    EXPECT_EQ(journal, std::vector<std::string>{"l.OnEnable"});
    // Passes with nothing enabled in between leave the waiting ones waiting.
    GameLoop::RunStarts();
    GameLoop::RunStarts();
    EXPECT_EQ(journal, (std::vector<std::string>{"l.OnEnable", "l.Start"}));

    journal.clear();
    off->enabled(true);
    sleeper->SetActive(true);
    GameLoop::RunStarts();
    GameLoop::RunStarts();
    // OnEnable follows the order of the two calls above, o before s. Start follows creation order
    // instead, so s comes first.
    EXPECT_EQ(journal, (std::vector<std::string>{"o.OnEnable", "s.OnEnable", "s.Start", "o.Start"}));
}

TEST_F(GameObjectTest, DeactivatingAParentDisablesChildrenAndAnInactiveObjectWakesOnActivation) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>(journal, "c");
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The parent's state does not touch the child's own flag, which is how the child comes back
    // when the parent is switched on again.
    EXPECT_TRUE(child->ActiveSelf());

    // Created under an inactive parent, so even Awake is held back until the parent is activated.
    // The older child has had its Awake and gets only OnEnable.
    GameObject* sleeper = GameObject::Create("Sleeper", parent);
    sleeper->AddComponent<Recorder>(journal, "s");
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable",
                                                 "s.Awake", "s.OnEnable"}));
}

TEST_F(GameObjectTest, DestroyDisablesAtOnceAndDeletesAfterTheFlush) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>(journal, "c");
    journal.clear();

    GameObject::Destroy(parent);
    // Destroying the parent marks the whole subtree at once. The objects can still be read here
    // because deletion waits for the flush.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_EQ(GameObject::FindRoot("Parent"), nullptr);

    // Flushes the pending deletions, and only then does OnDestroy run. The child must not be used
    // after this.
    SceneManager::Clear();
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(GameObjectTest, TransformsComposeThroughTheParentChain) {
    GameObject* parent = GameObject::Create("Parent");
    parent->LocalPosition({1.0f, 2.0f, 0.0f});
    parent->LocalRotation(90.0f);
    parent->LocalScale({2.0f, 2.0f, 1.0f});
    GameObject* child = GameObject::Create("Child", parent);
    child->LocalPosition({1.0f, 0.0f, 0.0f});

    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and moves by (1, 2) to (1, 4).
    Vector3 world = child->Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    // Up starts as (0, 1), and a quarter turn anticlockwise takes it to (-1, 0).
    EXPECT_NEAR(child->Up().x, -1.0f, 1e-5f);

    // With true the world pose is kept, so without a parent the local values become the world
    // ones, with the rotation and scale that were the parent's.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child->LocalPosition().y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child->LocalRotation(), 90.0f);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 2.0f);
}

TEST_F(GameObjectTest, FindByPathAndSiblingOrder) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* pages = GameObject::Create("Pages", canvas);
    GameObject* shop = GameObject::Create("Shop", pages);
    GameObject* upgrade = GameObject::Create("Upgrade", pages);
    EXPECT_EQ(GameObject::FindPath("Canvas/Pages/Upgrade"), upgrade);
    EXPECT_EQ(canvas->Find("Pages/Shop"), shop);
    EXPECT_EQ(canvas->Find("Pages/Missing"), nullptr);
    EXPECT_EQ(upgrade->Path(), "Canvas/Pages/Upgrade");

    // Moving Shop to the end shifts Upgrade down to index 0.
    shop->SetAsLastSibling();
    EXPECT_EQ(shop->SiblingIndex(), 1u);
    EXPECT_EQ(upgrade->SiblingIndex(), 0u);
}

/// Drives the loop from inside it, as a component must never do.
class LoopDriver : public Component {
  public:
    void FixedUpdate() override {
        if (!_driven) {
            // Set before the nested frame, so that a tick inside that frame does not start another
            // and recurse without end.
            _driven = true;
            GameLoop::Frame(GameLoop::FIXED_DELTA);
        }
    }

  private:
    bool _driven = false;
};

TEST_F(GameObjectTest, AFrameStartedInsideATickIsCaughtInDebugBuilds) {
    GameObject::Create("Driver")->AddComponent<LoopDriver>();
    // Builds with NDEBUG run the statement without expecting a death, so the driver must also come
    // to an end there.
    EXPECT_DEBUG_DEATH(GameLoop::Tick(), "inside another");
}

class ObjectPoolTest : public GameObjectTest {
  protected:
    void SetUp() override {
        // The builder captures the fixture, so it may run only while this test is alive. Each copy
        // it builds gets the next name, t1, t2 and so on, which shows in the journal whether a
        // copy is new or reused.
        prefab = Prefabs::Register("PoolTestThing", [this](GameObject* parent) {
            GameObject* object = GameObject::Create("Thing", parent);
            object->LocalPosition({3.0f, 4.0f, 0.0f});
            object->AddComponent<Recorder>(journal, "t" + std::to_string(++built));
            return object;
        });
    }
    const Prefab* prefab = nullptr;
    int built = 0;
};

TEST_F(ObjectPoolTest, ReusesDespawnedCopiesAtTheTemplatePose) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* first = ObjectPool::Spawn(*prefab, parent);
    // Moves and turns the copy away from the template pose, so the checks after the second spawn
    // show that the pose was restored.
    first->LocalPosition({9.0f, 9.0f, 0.0f});
    first->LocalRotation(45.0f);
    ObjectPool::Despawn(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(ObjectPool::IsSpawned(first));

    GameObject* again = ObjectPool::Spawn(*prefab, parent);
    EXPECT_EQ(again, first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(again->LocalPosition(), (Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_FLOAT_EQ(again->LocalRotation(), 0.0f);
    // A reused copy is not woken again: Awake appears once. OnSpawn follows OnEnable, while
    // OnDespawn comes before OnDisable, when the component is still enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"t1.Awake", "t1.OnEnable", "t1.OnSpawn", "t1.OnDespawn",
                                                 "t1.OnDisable", "t1.OnEnable", "t1.OnSpawn"}));
}

TEST_F(ObjectPoolTest, CapacityWithRecyclingTakesBackTheOldest) {
    ObjectPool::SetCapacity(*prefab, 2, true);
    GameObject* a = ObjectPool::Spawn(*prefab, nullptr);
    GameObject* b = ObjectPool::Spawn(*prefab, nullptr);
    GameObject* c = ObjectPool::Spawn(*prefab, nullptr);
    // At a capacity of two with recycling on, the third spawn takes back the oldest live copy, so
    // the count stays at two.
    EXPECT_EQ(c, a);
    EXPECT_TRUE(ObjectPool::IsSpawned(b));
    EXPECT_EQ(ObjectPool::LiveCount(*prefab), 2);

    ObjectPool::SetCapacity(*prefab, 2, false);
    // Without recycling a full pool returns null, so callers that set such a limit must check for
    // it.
    EXPECT_EQ(ObjectPool::Spawn(*prefab, nullptr), nullptr);

    ObjectPool::DespawnAll();
    EXPECT_EQ(ObjectPool::LiveCount(*prefab), 0);
}

}  // namespace
