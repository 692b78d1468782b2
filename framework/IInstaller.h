#pragma once

namespace Velmor {

// Something that prepares the framework at start-up, in ascending Order.
class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual int Order() const = 0;
  virtual void Process() = 0;
};

}  // namespace Velmor
