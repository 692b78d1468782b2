#pragma once

#include <string>
#include <utility>

namespace engine {

// What a loader asks the network for: an advertisement of one ad unit.
class AdRequestConfiguration {
 public:
  class Builder {
   public:
    explicit Builder(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
    AdRequestConfiguration Build() const { return AdRequestConfiguration(_adUnitId); }

   private:
    std::string _adUnitId;
  };

  const std::string& adUnitId() const { return _adUnitId; }

 private:
  explicit AdRequestConfiguration(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
  std::string _adUnitId;
};

}  // namespace engine
