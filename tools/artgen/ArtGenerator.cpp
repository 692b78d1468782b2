/*
 * Runs the content builders one after another on a single shared writer and returns the asset
 * paths it recorded on the way.
 */
#include "ArtGenerator.h"

#include "ContentParts.h"
#include "ContentWriter.h"

namespace engine {

std::vector<std::string> GenerateArt(const std::filesystem::path& assetsDir) {
  ContentWriter out(assetsDir);
  BuildMaterials(out);
  BuildSounds(out);
  BuildIcons(out);
  BuildSoldiers(out);
  BuildGuns(out);
  BuildEffects(out);
  BuildVehicles(out);
  BuildScenery(out);
  BuildHudAnimators(out);
  BuildGallery(out);
  return out.written();
}

}  // namespace engine
