/*
 * Keeps a world's object trees and drives their behaviours. A tree is linked into a scene by Place
 * or SwapScenes and only then activated: SetActiveFlags collects the affected behaviours in
 * _activation, and RunActivation calls Awake and passes them to GoLive, which enters them in the
 * update lists and queues their Start. Frame advances the clock and runs starts, fixed steps,
 * updates and rendering in a fixed order. Destroy only queues, for ProcessDestroys late in the
 * frame, while DestroyImmediate acts at once. Callbacks can re-enter much of this, so flags are
 * set before the callback they guard and a Ref is used to see whether an object survived one.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/LoadError.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "engine/storage/DamagedStoreError.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PersistentDataPath.h"

namespace engine {

namespace {

// What Clone adds to the remap table: each object and each of its components.
std::size_t RemapEntries(const GameObject& original) {
  // The Transform is among the components, so the 1 stands for the object alone: a Transform and
  // two others give 1 + 3 = 4 entries.
  std::size_t n = 1 + original.components().size();
  const Transform& t = original.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i)
    n += RemapEntries(t.GetChild(i).gameObject());
  return n;
}

}  // namespace

std::size_t World::NextSubsystemSlot() {
  // Slots are handed out across the whole process in order of first request, so every world shares
  // the numbering. The counter is atomic because two types may be asked for first on different
  // threads.
  static std::atomic<std::size_t> next{0};
  return next++;
}

// Members are initialised in the order the class declares them. _options must stay ahead of
// _random and _assets, which read it because the parameter has been moved from, and _time and _log
// must stay ahead of _routines.
World::World(Options options)
    : _options(std::move(options)),
      _random(_options.seed),
      _assets(_options.assetsDir),
      _routines(_time, _log),
      _kept(std::make_unique<Scene>("DontDestroyOnLoad", "", -1)) {
  _log.SetConsole(_options.consoleLog);
  _types.Register<Transform>();
  // activeScene() takes the last entry of _scenes, so there has to be one even before the first
  // load.
  _scenes.push_back(std::make_unique<Scene>("Untitled", "", -1));
  if (_assets.Exists("layers.json")) _layers.Load(_assets.Resolve("layers.json"));
  _assets.SetLoader<Prefab>(
      [this](Assets&, const std::string& path) { return SceneLoader(*this).LoadPrefab(path); });
}

World::~World() {
  // Objects go first, with their callbacks, while every service is still there.
  for (auto& scene : _scenes)
    while (scene->rootCount() > 0)
      DestroyImmediate(scene->GetRoot(scene->rootCount() - 1));
  while (_kept->rootCount() > 0)
    DestroyImmediate(_kept->GetRoot(_kept->rootCount() - 1));
  // _assets is destroyed after the members declared below it, such as _routines and the update
  // lists. Clearing it here releases what it holds while those still exist.
  _assets.Clear();
  _log.Flush();
}

void World::SetTimeScale(float scale) {
  // A negative scale becomes 0, which stops scaled time and fixed steps. With 0 as the first
  // argument, std::max also turns NaN into 0.
  _time.timeScale = std::max(0.0f, scale);
}

const std::filesystem::path& World::persistentDataPath() {
  if (!_dataPath) _dataPath = PersistentDataPath(_options.dataDir);
  return *_dataPath;
}

KeyValueStore& World::prefs() {
  if (_prefs) return *_prefs;
  const std::filesystem::path file = persistentDataPath() / "prefs.db";
  try {
    // When the constructor throws, the assignment does not happen and _prefs stays null, so the
    // handler can build another store on the same path.
    _prefs = std::make_unique<KeyValueStore>(file);
  } catch (const DamagedStoreError& e) {
    const std::filesystem::path aside = KeyValueStore::SetAside(file);
    _log.Warning("Saved data is damaged ({}); it is kept as {} and a fresh store is used", e.what(),
                 aside.string());
    // A failure here reaches the caller with _prefs still null, so the next call starts over.
    _prefs = std::make_unique<KeyValueStore>(file);
  }
  return *_prefs;
}

// --- objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  return Place(std::move(object), parent, nullptr, nullptr);
}

// Each object holds its own scene pointer, so a whole subtree has to be updated when it moves. A
// null scene belongs to a tree that has not been placed and keeps it inactive, see SetActiveFlags.
void World::AssignScene(GameObject& object, Scene* scene) {
  object._scene = scene;
  Transform& t = object.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i)
    AssignScene(t.GetChild(i).gameObject(), scene);
}

// Runs no activation. Callers that bring in a new tree must activate it afterwards, while
// DontDestroyOnLoad relies on the state staying as it is.
void World::AdoptRoot(std::unique_ptr<GameObject> root, Scene& scene) {
  GameObject& object = *root;
  object.transform()._parent = nullptr;
  scene._roots.push_back(std::move(root));
  AssignScene(object, &scene);
}

GameObject& World::Place(std::unique_ptr<GameObject> copy, Transform* parent,
                         const Vector3* position, const Quaternion* rotation) {
  GameObject& object = *copy;
  if (parent) {
    object.transform()._parent = parent;
    parent->_children.push_back(std::move(copy));
    AssignScene(object, parent->gameObject().scene());
  } else {
    AdoptRoot(std::move(copy), activeScene());
  }
  Transform& t = object.transform();
  t._dirty = false;
  t.MarkDirty();
  // The pose is set before activation, so Awake and OnEnable already see the final place.
  if (position) t.SetPosition(*position);
  if (rotation) t.SetRotation(*rotation);
  RefreshActivation(object);
  return object;
}

// First of two passes: builds the tree and fills the table but leaves component fields at their
// defaults. A field of the root may refer to a child, whose copy does not exist yet when the
// root's components are made, so fields wait for CopyFields.
std::unique_ptr<GameObject> World::Clone(const GameObject& original, RemapTable& table) {
  auto copy = std::make_unique<GameObject>(*this, original.name());
  copy->_tag = original._tag;
  copy->_layer = original._layer;
  // Only the object's own flag is copied. Whether the copy is active in its hierarchy depends on
  // its new parent and is settled in Place.
  copy->_activeSelf = original._activeSelf;
  const Transform& from = original.transform();
  Transform& to = copy->transform();
  to._localPosition = from._localPosition;
  to._localRotation = from._localRotation;
  to._localScale = from._localScale;
  table.Add(&original, copy.get());
  table.Add(&from, &to);
  copy->_components.reserve(original._components.size());
  to._children.reserve(from._children.size());
  // Index 0 is the Transform, which the new object already has. Copies keep the order of the
  // original's components, and both CopyFields and the Instantiate overload that returns a
  // component find their match by index.
  for (std::size_t i = 1; i < original._components.size(); ++i) {
    const Component& source = *original._components[i];
    auto component = source.type().create();
    table.Add(&source, component.get());
    copy->AttachComponent(std::move(component), source.type());
  }
  for (const auto& child : from._children) {
    auto childCopy = Clone(*child, table);
    childCopy->transform()._parent = &to;
    to._children.push_back(std::move(childCopy));
  }
  return copy;
}

// Second pass: walks both trees in step, which works because Clone made components and children in
// the same order and the copy has run no callbacks that could change it.
void World::CopyFields(const GameObject& original, GameObject& copy, const RemapTable& table) {
  for (std::size_t i = 1; i < original._components.size(); ++i) {
    const Component& source = *original._components[i];
    Component& target = *copy._components[i];
    // The copy comes first because the remap works on the values it brings in, turning references
    // within the original tree into references to their copies.
    source.type().copyFields(target, source);
    source.type().remapFields(target, table);
    // The enabled flag is written directly, so no OnEnable or OnDisable runs. The cast holds since
    // the target was created from the source's own type.
    if (const auto* b = dynamic_cast<const Behaviour*>(&source))
      static_cast<Behaviour&>(target)._enabled = b->_enabled;
  }
  const Transform& from = original.transform();
  for (std::size_t i = 0; i < from._children.size(); ++i)
    CopyFields(*from._children[i], *copy.transform()._children[i], table);
}

std::unique_ptr<GameObject> World::Copy(const GameObject& original) {
  RemapTable table;
  table.Reserve(RemapEntries(original));
  auto copy = Clone(original, table);
  CopyFields(original, *copy, table);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  return Place(Copy(original), parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  return Place(Copy(original), parent, &position, &rotation);
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
  return Instantiate(prefab.root(), parent);
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  return Instantiate(prefab.root(), position, rotation, parent);
}

void World::Destroy(GameObject& object) {
  // The flag keeps an object from being queued twice.
  if (object._destroyQueued) return;
  object._destroyQueued = true;
  _destroyQueue.emplace_back(object);
}

void World::Destroy(Component& component) {
  // A component may be queued twice: once the first entry has destroyed it, the second Ref reads
  // null and is passed over.
  _componentDestroyQueue.emplace_back(component);
}

// Parents are called before their children. A behaviour that never had Awake gets no OnDestroy
// either.
void World::CallOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(object._components[i].get());
        b && b->_awoken && !b->_destroyed) {
      // Set before the call, so a nested destroy of the same object does not call OnDestroy a
      // second time.
      b->_destroyed = true;
      b->OnDestroy();
    }
  }
  Transform& t = object.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i)
    CallOnDestroy(t.GetChild(i).gameObject());
}

void World::DestroyImmediate(GameObject& object) {
  assert(object.scene() && "prefab templates are not destroyed");
  // Deactivation comes first, so live behaviours get OnDisable and lose their routines before any
  // OnDestroy in the tree runs. Parts that were already inactive are not called back again.
  if (object._activeInHierarchy) {
    const std::size_t begin = _activation.size();
    SetActiveFlags(object, false);
    RunActivation(begin, false);
  }
  const Ref<GameObject> alive(object);
  CallOnDestroy(object);
  if (!alive) return;  // an OnDestroy destroyed it already
  // The owning list is looked up only now, because the callbacks above may have moved the object
  // or changed its siblings.
  auto& siblings = object.transform().Siblings();
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& o) { return o.get() == &object; });
  if (it == siblings.end()) return;
  // Ownership leaves the list before the object dies, so its destructors run when the list no
  // longer contains it and is not in the middle of an erase.
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  owned.reset();
}

void World::DestroyImmediate(Component& component) {
  // The Transform is always component 0 and the object's place in the tree, so it can only go with
  // the whole object.
  if (&component == &component.gameObject().transform()) {
    _log.Error("Cannot destroy the Transform of '{}'", component.gameObject().name());
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    const Ref<Behaviour> alive(b);
    GoDead(*b);
    _routines.StopAll(*b);
    if (alive && b->_awoken && !b->_destroyed) {
      b->_destroyed = true;
      b->OnDestroy();
    }
    if (!alive) return;
  }
  component.gameObject().RemoveComponent(component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  // The whole tree is kept, even when a child is passed. A root that is already kept, or has no
  // scene, is left as it is.
  GameObject& root = object.transform().root().gameObject();
  if (root.scene() == _kept.get() || !root.scene()) return;
  auto& roots = root.scene()->_roots;
  const auto it =
      std::find_if(roots.begin(), roots.end(), [&](const auto& o) { return o.get() == &root; });
  if (it == roots.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  // No callbacks run for the move: the scene changes but is never null, so the activation state
  // still holds.
  AdoptRoot(std::move(owned), *_kept);
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& object) {
        // The walk cannot be stopped early, so the first match is held and later ones are ignored.
        // Loaded scenes come before kept objects.
        if (!found && object.CompareTag(tag)) found = &object;
      },
      false);
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  ForEachObject(
      [&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
      },
      false);
  return found;
}

GameObject* World::Find(std::string_view path) const {
  // "Enemies/Boss/Gun" looks for a root "Enemies" and hands "Boss/Gun" to its Transform. Without a
  // slash, head is the whole path.
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  auto search = [&](const Scene& scene) -> GameObject* {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
      GameObject& root = scene.GetRoot(i);
      if (root.name() != head || !root.activeInHierarchy()) continue;
      if (slash == std::string_view::npos) return &root;
      Transform* t = root.transform().Find(path.substr(slash + 1));
      // When this root has no active match, the loop goes on, as another root may have the same
      // name.
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  };
  for (const auto& scene : _scenes)
    if (GameObject* found = search(*scene)) return found;
  return search(*_kept);
}

// --- life cycle

void World::ComponentAdded(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  // On an inactive object nothing happens yet: Awake waits until RunActivation reaches the
  // behaviour.
  if (!b || !component.gameObject().activeInHierarchy()) return;
  b->_awoken = true;
  b->Awake();
  GoLive(*b);
}

void World::RefreshActivation(GameObject& object) {
  const Transform* parent = object.transform().parent();
  // A root counts as having an active parent once it is in a scene.
  const bool parentActive =
      parent ? parent->gameObject().activeInHierarchy() : object.scene() != nullptr;
  const bool now = parentActive && object._activeSelf;
  if (now == object._activeInHierarchy) return;
  const std::size_t begin = _activation.size();
  SetActiveFlags(object, parentActive);
  RunActivation(begin, now);
}

void World::SetActiveFlags(GameObject& object, bool parentActive) {
  const bool now = parentActive && object._activeSelf && object._scene != nullptr;
  // An unchanged object means an unchanged subtree, since children depend on this result.
  // Switching on a child under an inactive parent therefore stops here.
  if (now == object._activeInHierarchy) return;
  object._activeInHierarchy = now;
  // Flags of the whole subtree change before any callback runs, so the first Awake already sees
  // its children as active.
  for (const auto& c : object._components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()))
      _activation.push_back({b, b->type().executionOrder, _activation.size()});
  for (const auto& child : object.transform()._children)
    SetActiveFlags(*child, now);
}

void World::RunActivation(std::size_t begin, bool nowActive) {
  // Entries are read by index: a nested activation appends to the same vector.
  const std::size_t end = _activation.size();
  // A destructor does this so that the entries are given back when a callback throws too. Nested
  // ranges behave like a stack: with the outer one at 0 to 3, an inner one takes 3 to 5 and
  // shrinks the vector back to 3 before the outer one goes on.
  struct GiveBack {
    std::vector<Activation>& entries;
    std::size_t begin;
    ~GiveBack() {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(begin), entries.end());
    }
  } giveBack{_activation, begin};
  if (nowActive) {
    std::sort(_activation.begin() + static_cast<std::ptrdiff_t>(begin),
              _activation.begin() + static_cast<std::ptrdiff_t>(end),
              [](const Activation& a, const Activation& b) {
                return a.order != b.order ? a.order < b.order : a.position < b.position;
              });
    // Each behaviour gets Awake and then OnEnable before the next one gets its Awake.
    for (std::size_t i = begin; i < end; ++i) {
      // The Ref is copied out of the entry, because a nested activation may reallocate the vector
      // during a callback.
      const Ref<Behaviour> ref = _activation[i].behaviour;
      Behaviour* b = ref.get();
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      if (!b->_awoken) {
        b->_awoken = true;
        b->Awake();
      }
      // Awake may have destroyed the behaviour or deactivated its object.
      if (ref && b->gameObject().activeInHierarchy()) GoLive(*b);
    }
  } else {
    // Deactivation follows the order of collection, parents first, and ignores execution order.
    for (std::size_t i = begin; i < end; ++i) {
      const Ref<Behaviour> ref = _activation[i].behaviour;
      if (Behaviour* b = ref.get()) {
        GoDead(*b);
        if (ref) _routines.StopAll(*b);
      }
    }
  }
}

void World::GoLive(Behaviour& b) {
  // Callers need not check the state first. The _live test also keeps a behaviour from entering
  // the lists twice.
  if (b._live || !b._enabled || !b._awoken || b._destroyed || !b.gameObject().activeInHierarchy())
    return;
  b._live = true;
  const TypeInfo& type = b.type();
  const int order = type.executionOrder;
  // Only behaviours that override a callback join its list, so the others cost nothing per frame.
  if (type.callbacks & kCallbackFixedUpdate) _fixedUpdates.Add(b, order);
  if (type.callbacks & kCallbackUpdate) _updates.Add(b, order);
  if (type.callbacks & kCallbackLateUpdate) _lateUpdates.Add(b, order);
  if (type.callbacks & kCallbackApplicationFocus) _focusListeners.Add(b, order);
  // Switching a behaviour off and on before its Start queues it twice. RunPendingStarts skips the
  // second entry because _started is set by then.
  if (!b._started) _pendingStarts.emplace_back(b);
  b.OnEnable();
}

// Lists are left before OnDisable runs, with the same order value that was used to join them. An
// entry in _pendingStarts stays and is skipped there while the behaviour is not live.
void World::GoDead(Behaviour& b) {
  if (!b._live) return;
  b._live = false;
  const TypeInfo& type = b.type();
  const int order = type.executionOrder;
  if (type.callbacks & kCallbackFixedUpdate) _fixedUpdates.Remove(b, order);
  if (type.callbacks & kCallbackUpdate) _updates.Remove(b, order);
  if (type.callbacks & kCallbackLateUpdate) _lateUpdates.Remove(b, order);
  if (type.callbacks & kCallbackApplicationFocus) _focusListeners.Remove(b, order);
  b.OnDisable();
}

void World::RunPendingStarts() {
  while (!_pendingStarts.empty()) {
    // Starts queued by a Start go into the other vector, so the batch does not change while it is
    // walked. The outer loop then runs them in the same call, and both vectors keep their storage.
    _startBatch.swap(_pendingStarts);
    // Creation order makes the order total (ties are dead entries or one behaviour twice), so an
    // unstable sort, which needs no buffer, gives the same result.
    std::sort(_startBatch.begin(), _startBatch.end(), [](const auto& a, const auto& b) {
      const Behaviour* x = a.get();
      const Behaviour* y = b.get();
      // Live entries sort before dead ones, and two dead ones are equal.
      if (!x || !y) return x && !y;
      const int ox = x->type().executionOrder, oy = y->type().executionOrder;
      return ox != oy ? ox < oy : x->_sequence < y->_sequence;
    });
    for (const auto& ref : _startBatch) {
      Behaviour* b = ref.get();
      // A behaviour switched off before its Start is dropped here. GoLive queues it again when it
      // is switched on.
      if (!b || !b->_live || b->_started) continue;
      b->_started = true;
      b->Start();
    }
    _startBatch.clear();
  }
}

void World::ProcessDestroys() {
  // The outer pass takes whatever a destroy callback queues; the lists it walks are kept from
  // frame to frame, so a frame with destroys does not make them again.
  if (_processingDestroys) return;
  _processingDestroys = true;
  // The flag has to be reset even when a callback throws, or every later call would return at
  // once.
  struct Done {
    World& world;
    ~Done() {
      world._destroyingComponents.clear();
      world._destroyingObjects.clear();
      world._processingDestroys = false;
    }
  } done{*this};
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    _destroyingComponents.clear();
    // The swap empties the queue before the callbacks run, so what they queue waits for the next
    // round of the loop. Components go before objects in each round.
    std::swap(_destroyingComponents, _componentDestroyQueue);
    for (const auto& ref : _destroyingComponents)
      if (Component* c = ref.get()) DestroyImmediate(*c);
    _destroyingObjects.clear();
    std::swap(_destroyingObjects, _destroyQueue);
    for (const auto& ref : _destroyingObjects)
      if (GameObject* o = ref.get()) DestroyImmediate(*o);
  }
}

// --- scenes

int World::sceneCountInBuildSettings() {
  if (!_buildScenes) {
    std::vector<std::string> scenes;
    if (_assets.Exists("build.json")) {
      const Json build = _assets.ReadJson("build.json");
      const auto list = build.find("scenes");
      if (list == build.end() || !list->is_array())
        throw LoadError(_assets.Resolve("build.json").string() +
                        ": \"scenes\" must be an array of scene paths");
      for (const auto& entry : *list) {
        if (!entry.is_string())
          throw LoadError(_assets.Resolve("build.json").string() +
                          ": scene entries must be asset paths");
        scenes.push_back(entry.get<std::string>());
      }
    }
    // Stored only once the whole list has passed the checks. A malformed file is read again on the
    // next call, while a missing one is remembered as zero scenes.
    _buildScenes = std::move(scenes);
  }
  return static_cast<int>(_buildScenes->size());
}

std::string World::ScenePath(int buildIndex) {
  // This call also fills _buildScenes, which the return below dereferences.
  const int count = sceneCountInBuildSettings();
  if (buildIndex < 0 || buildIndex >= count)
    throw LoadError("no scene at build index " + std::to_string(buildIndex) + " (the build lists " +
                    std::to_string(count) + ")");
  return (*_buildScenes)[static_cast<std::size_t>(buildIndex)];
}

void World::LoadScene(int buildIndex) {
  // An index out of range throws here, at the caller, but a bad file shows only in the next Frame.
  // A later request replaces an earlier one.
  _pendingLoad = PendingLoad{buildIndex, ScenePath(buildIndex)};
}

void World::LoadScene(const std::string& assetPathOrFile) {
  // The index -1 marks a scene that was not chosen from the build list.
  _pendingLoad = PendingLoad{-1, assetPathOrFile};
}

Scene& World::LoadSceneNow(int buildIndex) {
  _pendingLoad = PendingLoad{buildIndex, ScenePath(buildIndex)};
  CompleteSceneLoad();
  return activeScene();
}

Scene& World::LoadSceneNow(const std::string& assetPathOrFile) {
  _pendingLoad = PendingLoad{-1, assetPathOrFile};
  CompleteSceneLoad();
  return activeScene();
}

void World::CompleteSceneLoad() {
  if (!_pendingLoad) return;
  // The request is cleared before loading, so a file that fails is not tried again each frame, and
  // a LoadScene called from Awake or a sceneLoaded listener remains for the next frame.
  const PendingLoad load = std::move(*_pendingLoad);
  _pendingLoad.reset();
  // The whole file is read before anything of the old scenes goes: a bad file leaves them.
  SceneLoader loader(*this);
  auto loaded = loader.LoadScene(load.path, load.buildIndex);
  Scene& scene = SwapScenes(std::move(loaded.scene), std::move(loaded.roots));
  // Listeners run after the Awake and OnEnable calls of the new scene but before its Start calls.
  sceneLoaded.Raise(scene);
}

Scene& World::SwapScenes(std::unique_ptr<Scene> scene,
                         std::vector<std::unique_ptr<GameObject>> roots) {
  // The old scenes stay in _scenes while their objects die, so activeScene() still works in
  // OnDisable and OnDestroy.
  for (auto& old : _scenes)
    while (old->rootCount() > 0)
      DestroyImmediate(old->GetRoot(old->rootCount() - 1));
  _scenes.clear();
  _scenes.push_back(std::move(scene));
  Scene& current = *_scenes.back();
  // Plain pointers are noted because ownership moves into the scene before activation.
  std::vector<GameObject*> placed;
  for (auto& root : roots) {
    placed.push_back(root.get());
    AdoptRoot(std::move(root), current);
  }
  // One activation for the whole scene, so execution orders hold across its objects.
  const std::size_t begin = _activation.size();
  for (GameObject* root : placed)
    SetActiveFlags(*root, true);
  RunActivation(begin, true);
  return current;
}

// --- frame loop

void World::SetApplicationFocus(bool focused) {
  if (_focused == focused) return;
  // Set before the listeners run, so hasFocus() agrees with what they are told.
  _focused = focused;
  _focusListeners.Run([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::Frame(float frameSeconds) {
  CompleteSceneLoad();

  ++_time.frameCount;
  _time.unscaledDeltaTime = frameSeconds;
  _time.unscaledTime += frameSeconds;
  _time.realtimeSinceStartup += frameSeconds;
  // The cap applies before the scale: at a time scale of 2, deltaTime can reach twice
  // kMaximumDeltaTime. Unscaled times take the full frame.
  _time.deltaTime = std::min(frameSeconds, Time::kMaximumDeltaTime) * _time.timeScale;
  _time.time += _time.deltaTime;

  for (auto& s : _subsystems)
    s->BeginFrame();
  // New behaviours get their Start before the first fixed step.
  RunPendingStarts();

  // Fixed steps catch up with scaled time; none run while time stands still.
  _fixedAccumulator += _time.deltaTime;
  const float frameDelta = _time.deltaTime;
  const double frameTime = _time.time;
  constexpr double kSlack = 1e-7;  // float frame times must not lose a step to rounding
  // With a step of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 over. The scale is
  // read again each time, so a FixedUpdate that sets it to 0 ends the catching up.
  while (_fixedAccumulator + kSlack >= _time.fixedDeltaTime && _time.timeScale > 0) {
    _fixedAccumulator -= _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    _time.inFixedTimeStep = true;
    // During a step, deltaTime and time show the fixed clock. The frame's own values are put back
    // after the loop.
    _time.deltaTime = _time.fixedDeltaTime;
    _time.time = _time.fixedTime;
    // A behaviour that went live in an earlier step of this frame has not had its Start yet and is
    // skipped until it has.
    _fixedUpdates.Run([](Behaviour& b) {
      if (b._started) b.FixedUpdate();
    });
    for (auto& s : _subsystems)
      s->FixedStep(_time.fixedDeltaTime);
    _routines.Resume(RoutineScheduler::Phase::FixedStep);
  }
  // The slack can leave a tiny debt: 0.01999995 passes for a step of 0.02 and leaves -0.00000005,
  // which is dropped here.
  _fixedAccumulator = std::max(0.0, _fixedAccumulator);
  _time.inFixedTimeStep = false;
  _time.deltaTime = frameDelta;
  _time.time = frameTime;

  // Catches behaviours that went live during the fixed steps, so they can take part in this
  // frame's Update.
  RunPendingStarts();
  _updates.Run([](Behaviour& b) {
    if (b._started) b.Update();
  });
  for (auto& s : _subsystems)
    s->Update(_time.deltaTime);
  _routines.Resume(RoutineScheduler::Phase::AfterUpdate);
  _lateUpdates.Run([](Behaviour& b) {
    if (b._started) b.LateUpdate();
  });
  for (auto& s : _subsystems)
    s->Render();
  _routines.Resume(RoutineScheduler::Phase::EndOfFrame);
  // Destroys come after rendering, so an object destroyed during Update is still there for this
  // frame's drawing, but is gone when the subsystems end the frame.
  ProcessDestroys();
  for (auto& s : _subsystems)
    s->EndFrame();
  // Tasks go by unscaled time, so they keep running while the time scale is 0.
  _tasks.Drain(_time.realtimeSinceStartup);
}

}  // namespace engine
