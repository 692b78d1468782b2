/*
 * Stores a baked navigation mesh in a file and gives it back only when it still fits the input.
 * Hash turns the geometry and settings into a key, Write saves the bytes Encode lays out, and Read
 * passes a file's bytes to Decode, which compares the key and the checksum before it unpacks any
 * tile. Encode and Decode must agree field for field, and a change to either needs a new
 * kFormatVersion. Failures come back as text that reads on from the file's name in a log line, not
 * as exceptions.
 */
#include "engine/navigation/NavMeshCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[8] = {'F', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Goes up whenever the file layout or the way meshes are baked changes.
constexpr std::uint32_t kFormatVersion = 1;

// The 64-bit FNV-1a hash, used for both the input key and the file checksum. Successive Adds run
// together as one byte stream, with nothing marking where one ends.
class Fnv1a {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      _hash ^= bytes[i];
      _hash *= 0x100000001b3ull;
    }
  }
  // Hashes the value's bytes as they lie in memory, so T must have no padding, whose content is
  // not fixed.
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof(value));
  }
  std::uint64_t value() const { return _hash; }

 private:
  std::uint64_t _hash = 0xcbf29ce484222325ull;
};

// Appends values in the machine's own byte order and without padding between them; Reader takes
// them back the same way.
class Writer {
 public:
  template <typename T>
  void Put(const T& value) {
    Put(&value, sizeof(value));
  }
  void Put(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    _bytes.insert(_bytes.end(), bytes, bytes + size);
  }
  std::vector<unsigned char>& bytes() { return _bytes; }

 private:
  std::vector<unsigned char> _bytes;
};

// Reads up to `end`, which may lie before the end of the vector, and keeps only a reference to the
// vector, which must outlive it. A failed Get changes neither the output nor the position.
class Reader {
 public:
  Reader(const std::vector<unsigned char>& bytes, std::size_t end) : _bytes(bytes), _end(end) {}
  template <typename T>
  bool Get(T& value) {
    return Get(&value, sizeof(value));
  }
  bool Get(void* out, std::size_t size) {
    // _at never passes _end, so the subtraction cannot wrap, whereas _at + size could for a huge
    // size.
    if (size > _end - _at) return false;
    if (size == 0) return true;  // an empty tile's buffer may be null
    std::memcpy(out, _bytes.data() + _at, size);
    _at += size;
    return true;
  }
  bool AtEnd() const { return _at == _end; }

 private:
  const std::vector<unsigned char>& _bytes;
  std::size_t _end;
  std::size_t _at = 0;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
  Fnv1a h;
  h.Add(data, size);
  return h.value();
}

}  // namespace

std::uint64_t NavMeshCache::Hash(const NavMeshBuildInput& input) {
  Fnv1a h;
  h.Add(kFormatVersion);
  // Each array's length goes in before its contents. Without the lengths, a last index followed by
  // no areas would hash like one index fewer followed by four area bytes.
  h.Add(input.vertices.size());
  for (const Vector3& v : input.vertices) {
    // Taken one by one, so the key does not depend on how Vector3 is laid out.
    h.Add(v.x);
    h.Add(v.y);
    h.Add(v.z);
  }
  h.Add(input.indices.size());
  h.Add(input.indices.data(), input.indices.size() * sizeof(int));
  h.Add(input.areas.size());
  h.Add(input.areas.data(), input.areas.size());
  const NavMeshBuildSettings& s = input.settings;
  // A new setting must be added to this list, or changing it would still load the old mesh.
  for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize,
                  s.cellHeight, s.tileSize, s.minRegionArea})
    h.Add(f);
  return h.value();
}

NavMeshCache::ReadResult NavMeshCache::Read(const std::filesystem::path& file,
                                            std::uint64_t inputHash) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {std::nullopt, "is missing", true};
  // On some platforms a folder opens as a stream and fails only when read.
  if (!std::filesystem::is_regular_file(file, ec)) return {std::nullopt, "is not a file"};
  std::vector<unsigned char> bytes;
  // Reading through the stream buffer and growing the vector can both throw; that too has to end
  // as a problem text, so that the caller can bake instead.
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot be read"};
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return {std::nullopt, "cannot be read"};
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("cannot be read (") + e.what() + ")"};
  }
  return Decode(bytes, inputHash);
}

// Works in two passes. The first reads the start of the file, so that a stale cache is named as
// such without summing all of it; the second unpacks the body once the checksum has matched.
NavMeshCache::ReadResult NavMeshCache::Decode(const std::vector<unsigned char>& bytes,
                                              std::uint64_t inputHash) {
  char magic[sizeof(kMagic)] = {};
  std::uint32_t version = 0;
  std::uint64_t hash = 0;
  Reader header(bytes, bytes.size());
  if (!header.Get(magic, sizeof(magic)) || !header.Get(version))
    return {std::nullopt, "is truncated"};
  if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0)
    return {std::nullopt, "is not a navigation cache"};
  // Tested before anything further is read, since another version may lay out the rest
  // differently.
  if (version != kFormatVersion) return {std::nullopt, "is from another version (stale)"};
  if (!header.Get(hash)) return {std::nullopt, "is truncated"};
  if (hash != inputHash) return {std::nullopt, "was baked from other geometry or settings (stale)"};

  std::uint64_t checksum = 0;
  if (bytes.size() < sizeof(checksum) + sizeof(kMagic)) return {std::nullopt, "is truncated"};
  // The checksum is the last 8 bytes and covers everything before them: in a 100-byte file the
  // body is 92.
  const std::size_t body = bytes.size() - sizeof(checksum);
  std::memcpy(&checksum, bytes.data() + body, sizeof(checksum));
  if (checksum != Checksum(bytes.data(), body))
    return {std::nullopt, "is truncated or damaged (checksum mismatch)"};

  // Starts again with a reader that stops where the checksum begins, so no tile can run into it.
  // The first three reads only move past fields already compared above.
  Reader r(bytes, body);
  r.Get(magic, sizeof(magic));
  r.Get(version);
  r.Get(hash);
  NavMeshData data;
  std::uint32_t tileCount = 0;
  if (!r.Get(data.origin) || !r.Get(data.tileWidth) || !r.Get(data.tileHeight) ||
      !r.Get(data.maxTiles) || !r.Get(data.maxPolys) || !r.Get(tileCount))
    return {std::nullopt, "is damaged (header)"};
  // The count is not used to reserve memory; a wrong one fails at the first tile the bytes do not
  // cover.
  for (std::uint32_t i = 0; i < tileCount; ++i) {
    NavMeshData::Tile tile;
    std::uint32_t size = 0;
    // A size larger than the whole body is refused before the resize, which could otherwise ask
    // for up to 4 GB.
    if (!r.Get(tile.x) || !r.Get(tile.y) || !r.Get(size) || size > body)
      return {std::nullopt, "is damaged (tile " + std::to_string(i) + ")"};
    tile.bytes.resize(size);
    if (!r.Get(tile.bytes.data(), size))
      return {std::nullopt, "is damaged (tile " + std::to_string(i) + ")"};
    data.tiles.push_back(std::move(tile));
  }
  if (!r.AtEnd()) return {std::nullopt, "is damaged (trailing bytes)"};
  // A checksum only proves the bytes are the ones written, not that whoever wrote them made
  // tiles Detour can walk on.
  if (std::string problem = data.Problem(); !problem.empty())
    return {std::nullopt, "is damaged (" + problem + ")"};
  return {std::move(data), {}};
}

std::vector<unsigned char> NavMeshCache::Encode(std::uint64_t inputHash, const NavMeshData& data) {
  Writer w;
  w.Put(kMagic, sizeof(kMagic));
  w.Put(kFormatVersion);
  w.Put(inputHash);
  w.Put(data.origin);
  w.Put(data.tileWidth);
  w.Put(data.tileHeight);
  w.Put(data.maxTiles);
  w.Put(data.maxPolys);
  // Counts are written as 32 bits, the width Decode reads, whatever the size of size_t.
  w.Put(static_cast<std::uint32_t>(data.tiles.size()));
  for (const auto& tile : data.tiles) {
    w.Put(tile.x);
    w.Put(tile.y);
    w.Put(static_cast<std::uint32_t>(tile.bytes.size()));
    w.Put(tile.bytes.data(), tile.bytes.size());
  }
  // The sum is worked out before Put appends it, so it covers everything but itself.
  w.Put(Checksum(w.bytes().data(), w.bytes().size()));
  // bytes() returns a reference, so without the move the whole buffer would be copied.
  return std::move(w.bytes());
}

std::string NavMeshCache::Write(const std::filesystem::path& file, std::uint64_t inputHash,
                                const NavMeshData& data) {
  const std::vector<unsigned char> bytes = Encode(inputHash, data);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create its folder: " + ec.message();
  auto temporary = file;
  // Appends to the name rather than adding a path element, which keeps the temporary in the
  // target's folder; a rename cannot cross file systems.
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, which Windows refuses for an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Covers the open and the write as well, since a stream that failed earlier stays failed.
    if (!out.flush()) {
      std::filesystem::remove(temporary, ec);
      return "cannot be written";
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    const std::string reason = ec.message();  // before the clean-up reuses the code
    std::filesystem::remove(temporary, ec);
    return "cannot be replaced: " + reason;
  }
  return {};
}

}  // namespace engine
