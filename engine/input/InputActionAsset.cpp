/*
 * Turns the JSON description of input actions into an InputActionAsset, resolving key and gamepad
 * names to SDL codes at load time. Parse walks the maps and hands each action to ParseAction,
 * which sends each binding to ParseComposite or ParsePath. One Where travels along and tracks the
 * current action and binding, so the first mistake throws a LoadError that tells its place, and no
 * partly filled asset is returned.
 */
#include "engine/input/InputActionAsset.h"

#include <SDL2/SDL.h>

#include <cctype>

#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"

namespace engine {

namespace {

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII bytes, hence the cast.
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The place being parsed, for error messages. `binding` counts from 1, and 0 means none, so a bad
// key in the second binding of Move reads "input.json: action 'Move', binding 2: unknown key
// 'foo'". `file` is a reference, so the string must outlive this object.
struct Where {
  const std::string& file;
  std::string action;
  std::size_t binding = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    std::string message = file;
    if (!action.empty()) message += ": action '" + action + "'";
    if (binding > 0) message += ", binding " + std::to_string(binding);
    throw LoadError(message + ": " + what);
  }
};

// An absent optional field returns an empty string, which callers take as the default; a field
// that is not a string fails even when optional. `required` asks only for presence, so "" passes.
std::string StringField(const Json& j, const char* key, const Where& where, bool required) {
  if (!j.contains(key)) {
    if (required) where.Fail(std::string("missing \"") + key + "\"");
    return {};
  }
  if (!j[key].is_string()) where.Fail(std::string("\"") + key + "\" must be a string");
  return j[key].get<std::string>();
}

// SDL matches key names without regard to case, so names lowered by ParsePath still resolve.
int Scancode(const std::string& name, const Where& where) {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  if (code == SDL_SCANCODE_UNKNOWN) where.Fail("unknown key '" + name + "'");
  return code;
}

// The three forms fill `parts` in the same order, up, down, left, right, so WASD is shorthand for
// a 2DVector with w, s, a and d.
void ParseComposite(const Json& j, InputBinding& b, const Where& where) {
  const std::string written = StringField(j, "composite", where, true);
  const std::string kind = Lower(written);
  b.kind = ControlKind::Composite;
  b.path = written;
  if (kind == "wasd") {
    b.parts = {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D};
  } else if (kind == "arrows") {
    b.parts = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT};
  } else if (kind == "2dvector") {
    const char* names[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i)
      b.parts[i] = Scancode(StringField(j, names[i], where, true), where);
  } else {
    where.Fail("unknown composite '" + written + "' (expected WASD, Arrows or 2DVector)");
  }
}

// Splits at the first slash only, so "keyboard//" leaves "/" as the control and binds the slash
// key. What `code` means depends on `kind`: an SDL code for keys, buttons and axes, 0 or 1 for the
// left or right stick, a direction for the scroll wheel.
void ParsePath(const std::string& path, InputBinding& b, const Where& where) {
  b.path = path;
  const auto slash = path.find('/');
  if (slash == std::string::npos) where.Fail("path '" + path + "' has no device ('keyboard/w')");
  const std::string device = Lower(path.substr(0, slash));
  const std::string control = Lower(path.substr(slash + 1));
  if (device == "keyboard") {
    b.kind = ControlKind::Key;
    b.code = Scancode(control, where);
  } else if (device == "mouse") {
    if (control == "delta") {
      b.kind = ControlKind::MouseDelta;
      return;
    }
    if (control == "scroll" || control == "scrollup" || control == "scrolldown") {
      b.kind = ControlKind::MouseScroll;
      b.code = control == "scroll" ? 0 : control == "scrollup" ? 1 : -1;
      return;
    }
    b.kind = ControlKind::MouseButton;
    if (control == "left" || control == "leftbutton")
      b.code = SDL_BUTTON_LEFT;
    else if (control == "right" || control == "rightbutton")
      b.code = SDL_BUTTON_RIGHT;
    else if (control == "middle" || control == "middlebutton")
      b.code = SDL_BUTTON_MIDDLE;
    else
      where.Fail("unknown mouse control '" + control + "'");
  } else if (device == "gamepad") {
    if (control == "leftstick" || control == "rightstick") {
      b.kind = ControlKind::GamepadStick;
      b.code = control == "leftstick" ? 0 : 1;
      return;
    }
    // SDL calls the stick clicks "leftstick" and "rightstick"; here those are the sticks.
    if (control == "leftstickpress" || control == "rightstickpress") {
      b.kind = ControlKind::GamepadButton;
      b.code = control == "leftstickpress" ? SDL_CONTROLLER_BUTTON_LEFTSTICK
                                           : SDL_CONTROLLER_BUTTON_RIGHTSTICK;
      return;
    }
    // Axes are tried before buttons: "lefttrigger" is an SDL axis name, while "leftshoulder" is
    // not and falls through to the button lookup.
    const auto axis = SDL_GameControllerGetAxisFromString(control.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID) {
      b.kind = ControlKind::GamepadAxis;
      b.code = axis;
      return;
    }
    const auto button = SDL_GameControllerGetButtonFromString(control.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID)
      where.Fail("unknown gamepad control '" + control + "'");
    b.kind = ControlKind::GamepadButton;
    b.code = button;
  } else {
    where.Fail("unknown device '" + device + "' (expected keyboard, mouse or gamepad)");
  }
}

// Sets the action name in `where` once it is known and puts the binding number back to 0 at the
// end, so that later errors cite no binding. Fields left out take defaults: Button for the type,
// Vector2 for a Value's valueType.
InputActionDefinition ParseAction(const Json& j, Where& where) {
  if (!j.is_object()) where.Fail("an action must be an object");
  InputActionDefinition action;
  action.name = StringField(j, "name", where, true);
  where.action = action.name;
  const std::string typeWritten = StringField(j, "type", where, false);
  const std::string type = Lower(typeWritten);
  if (type.empty() || type == "button") {
    action.type = InputActionType::Button;
    action.valueType = InputValueType::Button;
  } else if (type == "value") {
    action.type = InputActionType::Value;
    // Read for Value actions only; a Button action ignores the field.
    const std::string valueWritten = StringField(j, "valueType", where, false);
    const std::string valueType = Lower(valueWritten);
    if (valueType.empty() || valueType == "vector2")
      action.valueType = InputValueType::Vector2;
    else if (valueType == "axis" || valueType == "float")
      action.valueType = InputValueType::Axis;
    else if (valueType == "button")
      action.valueType = InputValueType::Button;
    else
      where.Fail("unknown valueType '" + valueWritten + "' (expected Vector2, Axis or Button)");
  } else {
    where.Fail("unknown type '" + typeWritten + "' (expected Button or Value)");
  }
  const std::string reportsWritten = StringField(j, "reports", where, false);
  const std::string reports = Lower(reportsWritten);
  if (reports == "press")
    action.pressOnly = true;
  else if (!reports.empty() && reports != "both")
    where.Fail("unknown reports '" + reportsWritten + "' (expected press or both)");
  if (j.contains("bindings") && !j["bindings"].is_array())
    where.Fail("\"bindings\" must be an array");
  for (const Json& bj : j.value("bindings", Json::array())) {
    // Counted before the checks, so a fault in the first binding is reported as binding 1.
    ++where.binding;
    if (!bj.is_object()) where.Fail("a binding must be an object");
    InputBinding binding;
    // A composite takes precedence: `path` is not looked at when both are given.
    if (bj.contains("composite"))
      ParseComposite(bj, binding, where);
    else
      ParsePath(StringField(bj, "path", where, true), binding, where);
    if (bj.contains("scale")) {
      if (!bj["scale"].is_number()) where.Fail("\"scale\" must be a number");
      binding.scale = bj["scale"].get<float>();
    }
    action.bindings.push_back(std::move(binding));
  }
  where.binding = 0;
  return action;
}

}  // namespace

InputActionAsset InputActionAsset::Parse(const Json& json, const std::string& file) {
  Where where{file, {}, 0};
  if (!json.is_object() || !json.contains("maps") || !json["maps"].is_array())
    where.Fail("expected an object with an array \"maps\"");
  InputActionAsset asset;
  // Clearing the action name for each map keeps an error about the map itself from naming an
  // action of the map before.
  for (const Json& mj : json["maps"]) {
    where.action.clear();
    if (!mj.is_object()) where.Fail("an action map must be an object");
    InputActionMapDefinition map;
    map.name = StringField(mj, "name", where, true);
    if (!mj.contains("actions") || !mj["actions"].is_array())
      where.Fail("action map '" + map.name + "' needs an array \"actions\"");
    for (const Json& aj : mj["actions"])
      map.actions.push_back(ParseAction(aj, where));
    asset.maps.push_back(std::move(map));
  }
  return asset;
}

InputActionAsset InputActionAsset::Load(const std::filesystem::path& file) {
  // The temporary from file.string() lives until Parse returns, which keeps the reference held by
  // Where valid.
  return Parse(JsonFile::Read(file), file.string());
}

}  // namespace engine
