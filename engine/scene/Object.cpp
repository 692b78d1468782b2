#include "engine/scene/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;  // main thread only
}

Object::Object() : _alive(std::make_shared<bool>(true)), _instanceId(nextInstanceId++) {}

Object::~Object() {
  *_alive = false;
}

}  // namespace engine
