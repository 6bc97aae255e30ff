/*
 * Tests when scenes load and unload, and in which order their components live through it. Marker
 * components write each lifecycle call to a shared journal, and the tests compare it after
 * stepping frames. Loads and unloads are requests that the next frame carries out, whereas moving
 * a component to the persistent scene changes searches at once.
 */
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "testing/Harness.h"

using namespace toytrain::engine;
using toytrain::engine::testing::Harness;

namespace {
// Points to the running fixture's log. It has to be set before a scene with markers is built,
// since each marker writes through it.
std::vector<std::string>* journal = nullptr;

struct Marker : Component {
    std::string label;
    explicit Marker(std::string l) : label(std::move(l)) {}
    void Awake() override { journal->push_back(label + " Awake"); }
    void OnEnable() override { journal->push_back(label + " OnEnable"); }
    void Start() override { journal->push_back(label + " Start"); }
    void Update() override { journal->push_back(label + " Update"); }
    void OnDisable() override { journal->push_back(label + " OnDisable"); }
    void OnDestroy() override { journal->push_back(label + " OnDestroy"); }
};

// Writes nothing and is not a Marker, so a search by type has to pass over it.
struct Other : Component {};

/// Moves itself into the persistent scene from Start or from Update.
struct Keeper : Marker {
    // Selects the callback in which the component moves, so that both passes over a scene are
    // tested while their list changes.
    enum class MoveIn { Start, Update } moveIn;
    Keeper(std::string l, MoveIn when) : Marker(std::move(l)), moveIn(when) {}
    void Start() override
    {
        Marker::Start();
        // The move comes after the journal entry, while the scene is still going through its
        // components.
        if (moveIn == MoveIn::Start) SceneManager::DontDestroyOnLoad(this);
    }
    void Update() override
    {
        Marker::Update();
        if (moveIn == MoveIn::Update) SceneManager::DontDestroyOnLoad(this);
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal = &log;
        // Registering only stores the builder; the components come into being when the scene is
        // loaded.
        SceneManager::RegisterScene("A", [](Scene& s) { s.Add<Marker>("a1"); s.Add<Marker>("a2"); });
        SceneManager::RegisterScene("B", [](Scene& s) { s.Add<Other>(); s.Add<Marker>("b"); });
        SceneManager::RegisterScene("C", [](Scene& s) { s.Add<Marker>("c"); });
    }
    // The journal outlives the harness, which destroys the scenes last.
    std::vector<std::string> log;
    Harness harness;
};
}  // namespace

TEST_F(SceneManagerTest, ALoadTakesEffectNextFrameAndRunsTheLifecycleInOrder)
{
    SceneManager::LoadScene("A");
    EXPECT_FALSE(SceneManager::IsLoaded("A"));
    harness.RunFrames(1);
    EXPECT_TRUE(SceneManager::IsLoaded("A"));
    // Awake and OnEnable run as a pair for each component. Start then runs for all of them before
    // the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a1 Awake", "a1 OnEnable", "a2 Awake", "a2 OnEnable", "a1 Start",
                                             "a2 Start", "a1 Update", "a2 Update"}));
}

TEST_F(SceneManagerTest, ASceneUnloadedInFrameNIsStillLoadedInFrameN)
{
    SceneManager::LoadScene("A");
    harness.RunFrames(1);
    log.clear();
    SceneManager::UnloadScene("A");
    // The request alone changes nothing; the scene still counts as loaded until the next frame.
    EXPECT_TRUE(SceneManager::IsLoaded("A"));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    harness.RunFrames(1);
    EXPECT_FALSE(SceneManager::IsLoaded("A"));
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    // Each component is disabled and destroyed before the next one is touched, and no Update runs
    // in the frame of the unload.
    EXPECT_EQ(log, (std::vector<std::string>{"a1 OnDisable", "a1 OnDestroy", "a2 OnDisable", "a2 OnDestroy"}));
}

TEST_F(SceneManagerTest, SingleLoadReplacesEveryLoadedSceneAndRaisesTheEvents)
{
    std::vector<std::string> events;
    int key = 0;
    // The address of key identifies the subscriber; its value is not used.
    SceneManager::SceneLoaded.Add(&key, [&](Scene& s) { events.push_back("loaded " + s.Name()); });
    SceneManager::SceneUnloaded.Add(&key, [&](const std::string& n) { events.push_back("unloaded " + n); });
    SceneManager::LoadScene("A");
    // Both requests are waiting for the same frame, and the additive one keeps A beside B.
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    harness.RunFrames(1);
    ASSERT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(1)->Name(), "B");
    SceneManager::LoadScene("C");
    harness.RunFrames(1);
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->Name(), "C");
    // The single load removes the old scenes in load order before it announces the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded A", "loaded B", "unloaded A", "unloaded B", "loaded C"}));
}

TEST_F(SceneManagerTest, FindObjectOfTypeSearchesThePersistentSceneThenScenesInLoadOrder)
{
    SceneManager::LoadScene("B");
    SceneManager::LoadScene("A", LoadSceneMode::Additive);
    harness.RunFrames(1);
    // B was loaded first, and its first component is an Other, so the search passes over that and
    // finds "b".
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>()->label, "b");
    std::vector<std::string> labels;
    for (auto* m : SceneManager::FindObjectsOfType<Marker>()) labels.push_back(m->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"b", "a1", "a2"}));

    // Index 2 follows from the order just checked: "b", "a1", "a2".
    auto* a2 = SceneManager::FindObjectsOfType<Marker>()[2];
    SceneManager::DontDestroyOnLoad(a2);
    // Holds without running a frame: the move is immediate, and the persistent scene is searched
    // before the others.
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), a2);
    SceneManager::LoadScene("C");
    harness.RunFrames(1);
    labels.clear();
    for (auto* m : SceneManager::FindObjectsOfType<Marker>()) labels.push_back(m->label);
    // The single load of C removed "b" and "a1", while "a2" survived in the persistent scene.
    EXPECT_EQ(labels, (std::vector<std::string>{"a2", "c"}));
}

TEST_F(SceneManagerTest, ADestroyedComponentIsNotFoundAndNotUpdatedAnyMore)
{
    SceneManager::LoadScene("B");
    harness.RunFrames(1);
    auto* marker = SceneManager::FindObjectOfType<Marker>();
    marker->Destroy();
    // A destroyed component is hidden from searches at once, although its closing callbacks are
    // still to come.
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
    log.clear();
    harness.RunFrames(2);
    // The log was cleared after Destroy, so these entries show that the callbacks wait for the
    // next frame. No Update precedes them.
    EXPECT_EQ(log, (std::vector<std::string>{"b OnDisable", "b OnDestroy"}));
}

TEST_F(SceneManagerTest, AComponentMovedToThePersistentSceneDuringTheFrameLetsEveryOtherStartAndUpdateInOrder)
{
    for (auto when : {Keeper::MoveIn::Start, Keeper::MoveIn::Update}) {
        SCOPED_TRACE(when == Keeper::MoveIn::Start ? "moved in Start" : "moved in Update");
        SceneManager::RegisterScene("K", [when](Scene& s) {
            s.Add<Keeper>("k", when);
            s.Add<Marker>("k2");
            s.Add<Marker>("k3");
        });
        SceneManager::LoadScene("K");
        harness.RunFrames(1);
        // The expected journal is the same for both moves: k leaving the scene must neither make
        // k2 be skipped nor give k a second Start or Update.
        EXPECT_EQ(log, (std::vector<std::string>{"k Awake", "k OnEnable", "k2 Awake", "k2 OnEnable", "k3 Awake",
                                                 "k3 OnEnable", "k Start", "k2 Start", "k3 Start", "k Update",
                                                 "k2 Update", "k3 Update"}));
        SceneManager::UnloadScene("K");
        // By now k belongs to the persistent scene, so unloading K does not remove it and it has
        // to be destroyed separately.
        SceneManager::PersistentScene().DestroyAll();
        harness.RunFrames(1);
        // The closing entries are dropped so that the second round starts with an empty journal.
        log.clear();
    }
}
