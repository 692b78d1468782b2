/*
 * Turns parsed JSON into a tree of game objects in two passes. ReadObject builds each object depth
 * first, handing its transform and component entries to ReadTransform and ReadComponents and
 * calling itself for children, while one ReadContext per file tracks the current object, component
 * and field for error messages and gathers references. ResolveReferences then binds those
 * references, which must wait until all roots exist because a path may name an object further down
 * the file. Scenes and prefabs share both passes and differ only in what wraps the finished roots.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>

#include "engine/core/AssetStream.h"
#include "engine/core/Excerpt.h"
#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Rejects any key outside the allowed list, so a misspelt "postion" stops the load instead of
// leaving a default value in place unnoticed.
void RequireKeys(const Json& json, std::initializer_list<std::string_view> allowed,
                 ReadContext& context, const char* what) {
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (auto a : allowed)
      known = known || key == a;
    if (!known) context.Fail("unknown key '" + Excerpt(key) + "' in " + what);
  }
}

}  // namespace

SceneLoader::LoadedScene SceneLoader::LoadScene(const std::string& assetPathOrFile,
                                                int buildIndex) {
  // The string is tried as a file path first and goes to the asset resolver only if no such file
  // exists, so an existing file wins over an asset of the same path.
  const std::filesystem::path file = AssetStream::Exists(assetPathOrFile)
                                         ? std::filesystem::path(assetPathOrFile)
                                         : _world.assets().Resolve(assetPathOrFile);
  if (!AssetStream::Exists(file)) throw LoadError(file.string() + ": no such scene file");
  return ParseScene(JsonFile::Read(file), file.string(), buildIndex);
}

SceneLoader::LoadedScene SceneLoader::ParseScene(const Json& json, const std::string& where,
                                                 int buildIndex) {
  ReadContext context(where, ReadContext::Mode::Strict, &_world.assets());
  if (!json.is_object()) context.Fail("a scene file must be an object with \"objects\"");
  RequireKeys(json, {"name", "objects"}, context, "the scene");
  const auto objects = json.find("objects");
  if (objects == json.end() || !objects->is_array())
    context.Fail("a scene file needs an array \"objects\"");

  std::string name = std::filesystem::path(where).stem().string();
  if (const auto n = json.find("name"); n != json.end() && n->is_string())
    name = n->get<std::string>();
  // stem() drops only the last extension: "scenes/boot.scene.json" gives "boot.scene", and cutting
  // six characters leaves "boot". The cut applies to a name given in the file as well.
  if (name.ends_with(".scene")) name.resize(name.size() - 6);

  LoadedScene loaded;
  loaded.scene = std::make_unique<Scene>(name, where, buildIndex);
  for (const auto& object : *objects)
    loaded.roots.push_back(ReadObject(object, context, "", 0));
  // Needs the complete list of roots, so it follows the loop. The roots go back to the caller
  // beside the scene, whose own root list is still empty at this point.
  ResolveReferences(context, loaded.roots);
  return loaded;
}

std::shared_ptr<Prefab> SceneLoader::LoadPrefab(const std::string& assetPath) {
  const auto file = _world.assets().Resolve(assetPath);
  return ParsePrefab(JsonFile::Read(file), file.string());
}

// The single root sits in a vector only because ResolveReferences takes one. Reference paths in a
// prefab therefore start with the name of its own root object.
std::shared_ptr<Prefab> SceneLoader::ParsePrefab(const Json& json, const std::string& where) {
  ReadContext context(where, ReadContext::Mode::Strict, &_world.assets());
  std::vector<std::unique_ptr<GameObject>> roots;
  roots.push_back(ReadObject(json, context, "", 0));
  ResolveReferences(context, roots);
  return std::make_shared<Prefab>(where, std::move(roots.front()));
}

// The returned object has no parent yet; the caller links it. Depth counts from 0 at a root, so
// levels 0 to 255 are accepted and a child at depth 256 fails before its own children are read.
std::unique_ptr<GameObject> SceneLoader::ReadObject(const Json& json, ReadContext& context,
                                                    const std::string& parentPath, int depth) {
  if (!json.is_object()) {
    context.SetObject(parentPath);
    context.Fail("expected an object, got " + std::string(json.type_name()));
  }
  std::string name = "GameObject";
  if (const auto n = json.find("name"); n != json.end()) {
    if (!n->is_string()) context.Fail("an object's \"name\" must be a string");
    name = n->get<std::string>();
  }
  const std::string path = JoinPath(parentPath, name);
  context.SetObject(path);
  context.SetComponent("");
  if (depth >= kMaxDepth)
    context.Fail("children nest deeper than " + std::to_string(kMaxDepth) + " levels");
  RequireKeys(json,
              {"name", "tag", "layer", "active", "transform", "components", "children", "prefab"},
              context, "the object");

  std::unique_ptr<GameObject> object;
  const auto prefab = json.find("prefab");
  if (prefab != json.end()) {
    if (!prefab->is_string()) context.Fail("\"prefab\" must be an asset path");
    std::shared_ptr<const Prefab> asset;
    try {
      asset = _world.assets().Load<Prefab>(prefab->get<std::string>());
    } catch (const LoadError& e) {
      // The inner error describes the prefab; failing again through this context adds which object
      // in the current file asked for it.
      context.Fail(std::string("prefab: ") + e.what());
    }
    // Both calls share one table from prefab objects to their copies, so that fields referring
    // inside the prefab can be pointed at the copy. This comes before the other keys are read,
    // because they must overwrite the copied values.
    RemapTable table;
    object = _world.Clone(asset->root(), table);
    _world.CopyFields(asset->root(), *object, table);
    object->SetName(name);
    context.SetObject(path);
    context.SetComponent("");
  } else {
    object = std::make_unique<GameObject>(_world, name);
  }

  if (const auto tag = json.find("tag"); tag != json.end()) {
    if (!tag->is_string()) context.Fail("\"tag\" must be a string");
    object->SetTag(tag->get<std::string>());
  }
  if (const auto layer = json.find("layer"); layer != json.end()) {
    // Both forms end as an index from 0 to kCount - 1; a negative result from the name lookup
    // means the name is unknown.
    int index = -1;
    if (layer->is_string()) {
      index = _world.layers().NameToLayer(layer->get<std::string>());
      if (index < 0) context.Fail("unknown layer '" + Excerpt(layer->get<std::string>()) + "'");
    } else if (layer->is_number_integer()) {
      index = layer->get<int>();
      if (index < 0 || index >= Layers::kCount)
        context.Fail("layer " + layer->dump() + " is out of range 0..31");
    } else {
      context.Fail("\"layer\" must be a layer name or number");
    }
    object->SetLayer(index);
  }
  if (const auto active = json.find("active"); active != json.end()) {
    if (!active->is_boolean()) context.Fail("\"active\" must be true or false");
    // Set directly on the field, so no activation callback runs from here while the file is only
    // partly read.
    object->_activeSelf = active->get<bool>();
  }
  if (const auto transform = json.find("transform"); transform != json.end())
    ReadTransform(*transform, object->transform(), context);
  if (const auto components = json.find("components"); components != json.end())
    ReadComponents(*components, *object, context, prefab != json.end());

  if (const auto children = json.find("children"); children != json.end()) {
    if (!children->is_array()) context.Fail("\"children\" must be an array of objects");
    for (const auto& childJson : *children) {
      // A child is read completely before it is attached. Both directions are set by hand: the raw
      // parent pointer and the owning entry in the parent's list. Children keep file order, and
      // those of a prefab instance come after the ones copied from the prefab.
      auto child = ReadObject(childJson, context, path, depth + 1);
      child->transform()._parent = &object->transform();
      object->transform()._children.push_back(std::move(child));
    }
  }
  return object;
}

void SceneLoader::ReadTransform(const Json& json, Transform& transform, ReadContext& context) {
  context.SetComponent("Transform");
  if (!json.is_object()) context.Fail("expected an object with position, rotation and scale");
  RequireKeys(json, {"position", "rotation", "scale"}, context, "the transform");
  // The type of the destination selects the FieldTraits reader. An absent key leaves the value
  // alone, which means the default for a new object and the prefab's value for an instance.
  // FieldError is turned into a context failure so that the message carries the object and field.
  auto read = [&](const char* key, auto& value) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    context.SetField(key);
    try {
      FieldTraits<std::remove_cvref_t<decltype(value)>>::Read(*it, value, context);
    } catch (const FieldError& e) {
      context.Fail(e.what());
    }
  };
  read("position", transform._localPosition);
  read("rotation", transform._localRotation);
  read("scale", transform._localScale);
  context.SetField("");
  context.SetComponent("");
}

void SceneLoader::ReadComponents(const Json& list, GameObject& object, ReadContext& context,
                                 bool instance) {
  if (!list.is_array()) context.Fail("\"components\" must be an array");
  for (const auto& entry : list) {
    context.SetComponent("");
    if (!entry.is_object()) context.Fail("a component must be an object with \"type\"");
    const auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string())
      context.Fail("a component needs a \"type\" naming its class");
    const std::string name = typeName->get<std::string>();
    context.SetComponent(Excerpt(name));
    const TypeInfo* type = _world.types().Find(name);
    if (!type) context.Fail("unknown component type '" + Excerpt(name) + "'");
    if (!type->create) context.Fail("component type '" + name + "' cannot be created");

    // Keys are checked before the component is looked up or added. "type" and "enabled" are exempt
    // because this function handles them itself; the message lists the known fields to help spot a
    // typo.
    for (const auto& [key, value] : entry.items()) {
      if (key == "type" || key == "enabled" || type->HasField(key)) continue;
      std::string known;
      for (const auto& f : type->fieldNames)
        known += (known.empty() ? "" : ", ") + f;
      context.SetField(Excerpt(key));
      context.Fail("unknown field (the component has: " + (known.empty() ? "no fields" : known) +
                   ")");
    }

    Component* component = nullptr;
    // Types are compared by identity, so a component of a derived class does not match, and the
    // first match is taken. In an instance, two entries of one type thus write to the same
    // component, the later one on top; in a plain object each entry adds its own.
    if (instance) {
      for (const auto& c : object.components())
        if (&c->type() == type) {
          component = c.get();
          break;
        }
    }
    if (!component) component = &object.AddComponent(*type);
    if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (!enabled->is_boolean()) {
        context.SetField("enabled");
        context.Fail("expected true or false");
      }
      // For a component that is not a Behaviour the value is still checked to be a boolean, but
      // nothing is set here.
      if (auto* b = dynamic_cast<Behaviour*>(component)) b->_enabled = enabled->get<bool>();
    }
    type->readFields(entry, *component, context);
  }
  context.SetComponent("");
}

// Paths are looked up among the roots of the file being read, including those written in a prefab
// instance's overrides.
void SceneLoader::ResolveReferences(ReadContext& context,
                                    const std::vector<std::unique_ptr<GameObject>>& roots) {
  for (auto& ref : context.references()) {
    // "Root/Arm/Hand" splits into the head "Root" and the rest "Arm/Hand", which is searched below
    // that root. Without a slash the head is the whole path and the root itself is the target.
    const auto slash = ref.path.find('/');
    const std::string head = ref.path.substr(0, slash);
    GameObject* target = nullptr;
    for (const auto& root : roots) {
      // Root names may repeat: a root with the right name but without the rest of the path is
      // passed over, and the first one that yields a target wins.
      if (root->name() != head) continue;
      if (slash == std::string::npos) {
        target = root.get();
      } else if (Transform* t = root->transform().Find(ref.path.substr(slash + 1))) {
        target = &t->gameObject();
      }
      if (target) break;
    }
    if (!target)
      throw LoadError(ref.location + ": dangling reference: no object at path '" + ref.path + "'");
    // bind reports false when the target lacks the wanted component. The message uses the location
    // stored with the reference, since the context has long moved on from the field that held it.
    if (!ref.bind(target))
      throw LoadError(ref.location + ": object '" + ref.path + "' has no " +
                      (ref.expected.empty() ? std::string("such") : "'" + ref.expected + "'") +
                      " component");
  }
  context.references().clear();
}

}  // namespace engine
