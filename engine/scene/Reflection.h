/*
 * Turns the names and tied members that FLAGFALL_REFLECT puts into a class into operations on its
 * fields: visit, copy, read, write and remap. TypeOf packs these into a TypeInfo, so code that
 * holds only a Component& can reach the typed fields. Reading, writing and remapping go through
 * ForEachField to the field's FieldTraits, which come back here for nested records. References
 * take two steps: a read queues a path that Bind resolves once the objects exist, and a copy needs
 * CopyFields followed by RemapFields.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// The registry's view into classes declared with FLAGFALL_REFLECT: their fields in
// declaration order (base class first) and the callbacks they override.
struct Reflection {
  // Takes the macro's stringised list, such as "_flag, _secondsToDown". It must yield one name per
  // tied member in the same order, because ForEachField indexes the names and the tie with the
  // same number.
  static std::vector<std::string> SplitNames(std::string_view list);

  // False for `void` as well, which is what ends the walks up the base classes.
  template <typename T>
  static constexpr bool IsReflected = detail::ReflectedRecord<T>;

  template <typename T>
  static const std::vector<std::string>& OwnFieldNames() {
    // Split once per class; the returned reference stays valid because the vector is a
    // function-local static.
    static const std::vector<std::string> names = SplitNames(T::kReflectFields);
    return names;
  }

  template <typename T>
  static std::vector<std::string> AllFieldNames() {
    std::vector<std::string> names;
    // Base names come first, matching the order in which ForEachField visits.
    if constexpr (IsReflected<typename T::ReflectBase>)
      names = AllFieldNames<typename T::ReflectBase>();
    const auto& own = OwnFieldNames<T>();
    names.insert(names.end(), own.begin(), own.end());
    return names;
  }

  // Calls f(name, field) for every field, base class fields first; T may be const.
  template <typename T, typename F>
  static void ForEachField(T& object, F&& f) {
    using Plain = std::remove_const_t<T>;
    using Base = typename Plain::ReflectBase;
    if constexpr (IsReflected<Base>) {
      using BaseRef = std::conditional_t<std::is_const_v<T>, const Base&, Base&>;
      // The cast makes the next call use the base's own ReflectTie, which the derived class's
      // version hides, and keeps the object's constness.
      ForEachField(static_cast<BaseRef>(object), f);
    }
    // The tie holds references, so f works on the object's own fields and not on copies.
    auto tie = object.ReflectTie();
    const auto& names = OwnFieldNames<Plain>();
    // Expands to one call per field, f(names[0], get<0>(tie)), f(names[1], get<1>(tie)) and so on;
    // the comma fold guarantees that order.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (f(names[I], std::get<I>(tie)), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(tie)>>{});
  }

  template <typename T>
  static void CopyFields(T& to, const T& from) {
    if constexpr (IsReflected<typename T::ReflectBase>) {
      using Base = typename T::ReflectBase;
      CopyFields(static_cast<Base&>(to), static_cast<const Base&>(from));
    }
    // Assigning one tie to another assigns member by member through the references. A copied Ref
    // still points at the source's target until RemapFields has run.
    to.ReflectTie() = from.ReflectTie();
  }

  template <typename T>
  static void RemapFields(T& object, const RemapTable& table) {
    ForEachField(object, [&](const std::string&, auto& field) {
      using F = std::remove_cvref_t<decltype(field)>;
      // Fields whose traits have no Remap are skipped at compile time.
      if constexpr (requires { FieldTraits<F>::Remap(field, table); })
        FieldTraits<F>::Remap(field, table);
    });
  }

  // Reads the fields present in `json`; missing ones keep their values. Strict reading stops
  // at the first bad field (nested records pass it up with their field's name in front);
  // lenient reading notes it in the context and keeps that field's value.
  template <typename T>
  static void ReadFields(const Json& json, T& object, ReadContext& context, bool nested) {
    ForEachField(object, [&](const std::string& name, auto& field) {
      using F = std::remove_cvref_t<decltype(field)>;
      // Looks up known names only, so a key that matches no field goes unnoticed here; the record
      // reader below checks for those itself when strict.
      const auto it = json.find(name);
      if (it == json.end()) return;
      // A nested record leaves the outer field's name in the context. The location then names the
      // outer field, and the message prefix added below names the inner one.
      if (!nested) context.SetField(name);
      try {
        if (context.strict()) {
          FieldTraits<F>::Read(*it, field, context);
        } else {
          F value = field;  // a bad value must not leave the field half read
          FieldTraits<F>::Read(*it, value, context);
          field = std::move(value);
        }
      } catch (const FieldError& e) {
        // Both strict paths throw, so the problem list is reached only in lenient mode, where the
        // loop goes on to the next field.
        if (context.strict()) {
          if (nested) throw FieldError("field '" + name + "': " + e.what());
          context.Fail(e.what());
        }
        context.AddProblem("field '" + name + "': " + e.what());
      }
    });
    // Cleared so that a later message about the component does not name the last field read.
    if (!nested) context.SetField("");
  }

  template <typename T>
  static void WriteFields(const T& object, Json& json, const WriteContext& context) {
    ForEachField(object, [&](const std::string& name, const auto& field) {
      using F = std::remove_cvref_t<decltype(field)>;
      // Fields are keyed by name alone, so names must be unique along the base chain; a derived
      // field with a base field's name would overwrite its entry.
      json[name] = FieldTraits<F>::Write(field, context);
    });
  }

  template <typename T>
  static CallbackMask Callbacks() {
    // The address of an inherited member function has the type of the class that declares it.
    // &T::Update is therefore a void (Behaviour::*)() until T, or a class between the two,
    // declares its own Update, and only then is the bit set. Types not derived from Behaviour get
    // 0.
    CallbackMask mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      using B = Behaviour;
      if constexpr (!std::is_same_v<decltype(&T::Update), void (B::*)()>) mask |= kCallbackUpdate;
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (B::*)()>)
        mask |= kCallbackLateUpdate;
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (B::*)()>)
        mask |= kCallbackFixedUpdate;
      if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (B::*)(Collider&)>)
        mask |= kCallbackTriggerEnter;
      if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (B::*)(Collider&)>)
        mask |= kCallbackTriggerStay;
      if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (B::*)(Collider&)>)
        mask |= kCallbackTriggerExit;
      if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (B::*)(const Collision&)>)
        mask |= kCallbackCollisionEnter;
      if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), void (B::*)(const Collision&)>)
        mask |= kCallbackCollisionStay;
      if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), void (B::*)(const Collision&)>)
        mask |= kCallbackCollisionExit;
      if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (B::*)(bool)>)
        mask |= kCallbackApplicationFocus;
    }
    return mask;
  }

  // Binds a reference read from a file once its target exists; G is GameObject (a template
  // parameter only so that this header need not see the whole class).
  template <typename T, typename G>
  static bool Bind(Ref<T>& ref, G* object) {
    if constexpr (std::is_same_v<T, G>) {
      ref = object;
      return true;
    } else {
      // Takes the first component that is a T or derives from it. With none, the reference becomes
      // null and false tells the caller; `object` itself must not be null here.
      T* component = object->template GetComponent<T>();
      ref = component;
      return component != nullptr;
    }
  }
};

// Plain records (structs with FLAGFALL_REFLECT and base `void`) nest as JSON objects.
template <typename T>
struct FieldTraits<
    T, std::enable_if_t<detail::ReflectedRecord<T> && !std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, T& v, ReadContext& c) {
    if (!j.is_object()) detail::Expected("an object", j);
    if (c.strict()) {
      // Includes the base classes' names, so inherited fields are not refused as unknown. In
      // lenient mode extra keys are ignored.
      static const std::vector<std::string> names = Reflection::AllFieldNames<T>();
      for (const auto& [key, value] : j.items())
        if (std::find(names.begin(), names.end(), key) == names.end())
          throw FieldError("unknown field '" + Excerpt(key) + "'");
    }
    Reflection::ReadFields(j, v, c, true);
  }
  static Json Write(const T& v, const WriteContext& c) {
    Json out = Json::object();
    Reflection::WriteFields(v, out, c);
    return out;
  }
  static void Remap(T& v, const RemapTable& table) { Reflection::RemapFields(v, table); }
};

// References to objects and components of the same file are written as paths.
template <typename T>
struct FieldTraits<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, ReadContext& c) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    if (!j.is_string()) detail::Expected("an object path or null", j);
    std::string expected;
    if constexpr (Reflection::IsReflected<T>) expected = std::string(T::kReflectName);
    // The target may not have been read yet, so only the path is recorded. The callback holds the
    // address of `v`, which must stay in place until the callback has run.
    c.AddReference(j.get<std::string>(), std::move(expected),
                   [&v](auto* object) { return Reflection::Bind(v, object); });
  }
  static Json Write(const Ref<T>& v, const WriteContext& c) {
    const T* target = v.get();
    // A destroyed target reads as null and is written as null, as is one for which PathOf gives an
    // empty path.
    if (!target) return nullptr;
    std::string path;
    if constexpr (std::is_base_of_v<Component, T>)
      path = c.PathOf(&target->gameObject());
    else
      path = c.PathOf(target);
    return path.empty() ? Json(nullptr) : Json(path);
  }
  static void Remap(Ref<T>& v, const RemapTable& table) {
    // A target with no entry in the table was not part of the copy, so the reference keeps
    // pointing at the original.
    if (T* target = v.get())
      if (Object* copy = table.Find(target)) v = dynamic_cast<T*>(copy);
  }
};

// The type record of a reflected component class, made on first use.
template <typename T>
const TypeInfo& TypeOf() {
  static_assert(Reflection::IsReflected<T>, "declare the class's fields with FLAGFALL_REFLECT");
  static_assert(std::is_base_of_v<Component, T>, "TypeOf is for components");
  // Built once per class, with the base's record made first through the nested TypeOf call. The
  // address never changes, so pointers to the record can be kept.
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = T::kReflectName;
    using Base = typename T::ReflectBase;
    if constexpr (Reflection::IsReflected<Base> && std::is_base_of_v<Component, Base>)
      i.base = &TypeOf<Base>();
    // Abstract classes, and those without a usable default constructor, get no creator here.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      i.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    // The casts in these callbacks are unchecked: the component passed in must really be a T, or
    // derive from it.
    i.copyFields = [](Component& to, const Component& from) {
      Reflection::CopyFields(static_cast<T&>(to), static_cast<const T&>(from));
    };
    i.readFields = [](const Json& json, Component& to, ReadContext& context) {
      Reflection::ReadFields(json, static_cast<T&>(to), context, false);
    };
    i.writeFields = [](const Component& from, Json& json, const WriteContext& context) {
      Reflection::WriteFields(static_cast<const T&>(from), json, context);
    };
    i.remapFields = [](Component& component, const RemapTable& table) {
      Reflection::RemapFields(static_cast<T&>(component), table);
    };
    i.fieldNames = Reflection::AllFieldNames<T>();
    i.callbacks = Reflection::Callbacks<T>();
    i.isBehaviour = std::is_base_of_v<Behaviour, T>;
    // Ordinary name lookup, so a class that does not declare kExecutionOrder takes the nearest
    // base's value.
    if constexpr (std::is_base_of_v<Behaviour, T>) i.executionOrder = T::kExecutionOrder;
    return i;
  }();
  return info;
}

}  // namespace engine
