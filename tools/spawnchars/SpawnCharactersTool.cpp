/*
 * Runs a button's own method on the live component and then carries the result over to the JSON.
 * Run builds the world, opens the scene and finds the component; one helper per button compares
 * the state before and after the call and edits just the nodes concerned. Everything happens in
 * memory until Run saves at the end, so an exception on the way leaves the file untouched.
 */
#include "SpawnCharactersTool.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "SceneFile.h"
#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/Map/SpawnCharacters.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/World.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/UiModule.h"
#include "framework/FrameworkTypes.h"

namespace {

using engine::Json;

// The shortest decimal that reads back as the same float: 0.025, not 0.02500000037252903.
Json Number(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the text is bounded by the returned end. Reading it
  // back as a double gives the value that prints in the same short form.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::stod(std::string(text, end));
}

Json Numbers(const engine::Vector3& v) {
  return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

Json Numbers(const engine::Quaternion& q) {
  return Json::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)});
}

// Every module and game type the game itself installs, headless and silent.
void InstallGame(engine::World& world) {
  engine::InstallInput(world, {.devices = false});
  engine::InstallRendering(world, {});
  engine::InstallTerrain(world);
  engine::InstallNavigation(world);
  engine::InstallUi(world);
  engine::InstallAudio(world, {.silent = true});
  engine::InstallAnimation(world);
  Velmor::RegisterFrameworkTypes(world);
  RegisterBattlefieldTypes(world);
  RegisterMatchTypes(world);
}

// The component's entry in the file; an instance of a prefab that brings the component gets
// an entry of its own for what changes.
Json& ComponentEntry(Json& object) {
  // Indexing creates "components" when the object has none; the loop then finds nothing and
  // push_back turns the new value into an array.
  Json& components = object["components"];
  for (Json& entry : components)
    if (entry.value("type", "") == "SpawnCharacters") return entry;
  components.push_back({{"type", "SpawnCharacters"}});
  return components.back();
}

void WriteSpawned(SceneFile& file, const SpawnCharacters& tool) {
  Json& entry = ComponentEntry(file.NodeOf(tool.gameObject()));
  // Uses the engine's own writer for this field type, so the references have the form the engine
  // gives them.
  const Json list = engine::FieldTraits<std::vector<engine::Ref<engine::GameObject>>>::Write(
      tool.Spawned, engine::WriteContext());
  const auto old = entry.find("Spawned");
  // The field is touched just when its value differs: a list that was absent and is still empty
  // adds no "Spawned".
  if (old == entry.end() ? !list.empty() : *old != list) entry["Spawned"] = list;
}

std::string Spawn(SceneFile& file, SpawnCharacters& tool) {
  // Entries from this index on are the ones the call below adds; with 3 in the list before and 8
  // after, indexes 3 to 7 are written.
  const std::size_t before = tool.Spawned.size();
  tool.Spawn();
  for (std::size_t i = before; i < tool.Spawned.size(); ++i) {
    // Find returns the first match, so getting a different object back means that the path is
    // ambiguous.
    const engine::GameObject& made = *tool.Spawned[i];
    // The list finds its objects again by path when the scene loads.
    if (file.Find(made.Path()) != &made)
      throw std::runtime_error("the object spawned at '" + made.Path() +
                               "' would share its path with another object, so the list could "
                               "not find it again (spawned before, or two points of one name?)");
    const engine::Transform& t = made.transform();
    // Holds name, prefab and transform; the rest comes from the prefab. Local values are right
    // because the node goes under its parent's "children".
    Json instance = {{"name", made.name()},
                     {"prefab", tool.prefab().path()},
                     {"transform",
                      {{"position", Numbers(t.localPosition())},
                       {"rotation", Numbers(t.localRotation())},
                       {"scale", Numbers(t.localScale())}}}};
    file.NodeOf(t.parent()->gameObject())["children"].push_back(std::move(instance));
  }
  WriteSpawned(file, tool);
  return "spawned " + std::to_string(tool.Spawned.size() - before) + " objects";
}

std::string DestroyAll(SceneFile& file, SpawnCharacters& tool) {
  std::vector<SceneFile::Location> doomed;
  // Locations are taken before the objects are destroyed, while the references still lead to them
  // and the sibling indexes match the JSON. References that hold no object are skipped and not
  // counted.
  for (const auto& ref : tool.Spawned)
    if (const engine::GameObject* object = ref.get()) doomed.push_back(file.LocationOf(*object));
  tool.DestroyAll();
  file.Erase(doomed);
  // Comes after Erase because finding the component's node relies on sibling order, which has to
  // be the same in the world and the JSON.
  WriteSpawned(file, tool);
  return "destroyed " + std::to_string(doomed.size()) + " objects";
}

std::string SetHeights(SceneFile& file, SpawnCharacters& tool) {
  std::vector<engine::Vector3> before;
  // An empty point gets a zero as a placeholder, so that index i means the same point in before
  // and in the list.
  for (const auto& point : tool.list())
    before.push_back(point ? point->localPosition() : engine::Vector3::zero());
  tool.SetHeights();
  int moved = 0;
  for (std::size_t i = 0; i < tool.list().size(); ++i) {
    const engine::Transform& point = *tool.list()[i];
    if (point.localPosition() == before[i]) continue;
    // Replaces the position alone, leaving the other transform fields as written. Points that did
    // not move never get here, so their numbers keep their form.
    file.NodeOf(point.gameObject())["transform"]["position"] = Numbers(point.localPosition());
    ++moved;
  }
  return "moved " + std::to_string(moved) + " of " + std::to_string(tool.list().size()) +
         " points onto the terrain";
}

}  // namespace

// Names match exactly, case included; an empty result lets the caller tell a button from an
// unknown argument.
std::optional<SpawnCharactersTool::Button> SpawnCharactersTool::ParseButton(std::string_view name) {
  if (name == "spawn") return Button::Spawn;
  if (name == "destroy-all") return Button::DestroyAll;
  if (name == "set-heights") return Button::SetHeights;
  return std::nullopt;
}

std::string SpawnCharactersTool::Run(const Options& options) {
  engine::World::Options worldOptions;
  worldOptions.assetsDir = options.assetsDir;
  worldOptions.consoleLog = false;
  // Declared before the SceneFile, which keeps a reference to it, and so destroyed after it.
  engine::World world(worldOptions);
  // Has to come before the scene is opened, because the SceneFile constructor already builds the
  // objects and their components.
  InstallGame(world);

  SceneFile file(world, options.scene);
  engine::GameObject* object = file.Find(options.object);
  if (!object)
    throw std::runtime_error(options.scene.string() + ": no object at path '" + options.object +
                             "'");
  SpawnCharacters* tool = object->GetComponent<SpawnCharacters>();
  if (!tool)
    throw std::runtime_error(options.scene.string() + ": object '" + options.object +
                             "' has no SpawnCharacters component");

  std::string done;
  switch (options.button) {
    case Button::Spawn:
      done = Spawn(file, *tool);
      break;
    case Button::DestroyAll:
      done = DestroyAll(file, *tool);
      break;
    case Button::SetHeights:
      done = SetHeights(file, *tool);
      break;
  }
  // Skips the save when the JSON is equal to what was read, because writing would still reformat
  // the whole text. Points that already lie on the terrain end here with "moved 0".
  if (!file.changed()) return done + "; " + options.scene.string() + " is unchanged";
  file.Save();
  return done + "; wrote " + options.scene.string();
}
