#pragma once

namespace engine {

class ContentWriter;

// Each concern of the generated content writes its own files; ArtGenerator calls them in a
// fixed order so the output is the same on every run.
void BuildMaterials(ContentWriter& out);
void BuildSoldiers(ContentWriter& out);
void BuildVehicles(ContentWriter& out);
void BuildGuns(ContentWriter& out);
void BuildEffects(ContentWriter& out);
void BuildScenery(ContentWriter& out);
void BuildHudAnimators(ContentWriter& out);
void BuildSounds(ContentWriter& out);
void BuildIcons(ContentWriter& out);
void BuildGallery(ContentWriter& out);

}  // namespace engine
