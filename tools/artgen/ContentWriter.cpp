/*
 * Turns generated content into files under one root folder, with JSON assets, sounds and images
 * all going through Prepare. Prepare creates the folders and records the asset path, and the
 * public methods return that path so that other assets can refer to it.
 */
#include "ContentWriter.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "MeshBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Image.h"

namespace engine {

// The path is recorded before the content is written, so it stays in the list even if the write
// then fails. Writing the same path twice lists it twice.
std::filesystem::path ContentWriter::Prepare(const std::string& assetPath) {
  const auto file = _root / assetPath;
  std::filesystem::create_directories(file.parent_path());
  _written.push_back(assetPath);
  return file;
}

std::string ContentWriter::Json(const std::string& assetPath, const engine::Json& json,
                                bool compact) {
  std::ofstream out(Prepare(assetPath), std::ios::binary);
  out << (compact ? json.dump() : json.dump(1)) << '\n';
  // A file that failed to open is caught here too, because the stream stays in its failed state.
  if (!out) throw std::runtime_error("cannot write " + (_root / assetPath).string());
  return assetPath;
}

std::string ContentWriter::Mesh(const std::string& name, const MeshBuilder& mesh) {
  return Json("meshes/" + name + ".mesh.json", mesh.ToJson(), true);
}

std::string ContentWriter::Material(const std::string& name, const Color& color, float glossiness,
                                    const Color& emission, bool transparent) {
  engine::Json j;
  j["shader"] = "shaders/lit.shader";
  j["color"] = Rgba(color);
  if (transparent) j["transparent"] = true;
  // Black emission is left out of the file; alpha plays no part in the test.
  if (emission.r + emission.g + emission.b > 0) j["colors"] = {{"_EmissionColor", Rgba(emission)}};
  if (glossiness > 0) j["floats"] = {{"_Glossiness", Round(glossiness)}};
  return Json("materials/" + name + ".material.json", j);
}

std::string ContentWriter::Sound(const std::string& name, const AudioClip& clip) {
  const std::string path = "sounds/" + name + ".wav";
  clip.SaveWav(Prepare(path));
  return path;
}

std::string ContentWriter::Icon(const std::string& name, const Image& image) {
  const std::string path = "icons/" + name + ".png";
  image.SavePng(Prepare(path));
  return path;
}

float ContentWriter::Round(float v) {
  // 0.12346 becomes 1234.6, then 1235, then 0.1235; -0.00003 rounds to negative zero, which the
  // next line replaces.
  const float r = std::round(v * 10000.0f) / 10000.0f;
  return r == 0 ? 0.0f : r;  // no "-0.0" in the files
}

engine::Json ContentWriter::Vec(const Vector3& v) {
  return {Round(v.x), Round(v.y), Round(v.z)};
}

engine::Json ContentWriter::Rgba(const Color& c) {
  return {Round(c.r), Round(c.g), Round(c.b), Round(c.a)};
}

}  // namespace engine
