/*
 * Opens assets through SDL's file streams and turns each failure into a LoadError that begins with
 * the path. The constructor either yields an open stream or throws, so size and Read use it
 * without a null test. The whole-file readers open, ask the length, fill a buffer of exactly that
 * length and close on leaving the scope.
 */
#include "engine/core/AssetStream.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_rwops.h>

#include <system_error>

#include "engine/core/LoadError.h"

namespace engine {

namespace {

SDL_RWops* Open(const std::filesystem::path& file) {
  // stdio opens a folder for reading without complaint; only a read would fail.
  std::error_code error;
  // With the error_code overload a failed lookup does not throw: a path the file system cannot
  // find is no folder and still goes to SDL.
  if (std::filesystem::is_directory(file, error)) return nullptr;
  return SDL_RWFromFile(file.c_str(), "rb");
}

}  // namespace

void AssetStream::Close::operator()(SDL_RWops* stream) const {
  SDL_RWclose(stream);
}

AssetStream::AssetStream(const std::filesystem::path& file) : _file(file), _stream(Open(file)) {
  if (_stream) return;
  // The open has already failed; these checks only choose the message.
  std::error_code error;
  if (std::filesystem::is_directory(file, error))
    throw LoadError(file.string() + ": a folder, not a file");
  if (std::filesystem::exists(file, error))
    throw LoadError(file.string() + ": cannot be opened (" + SDL_GetError() + ")");
  throw LoadError(file.string() + ": missing asset");
}

bool AssetStream::Exists(const std::filesystem::path& file) {
  const std::unique_ptr<SDL_RWops, Close> stream(Open(file));
  return stream != nullptr;
}

std::size_t AssetStream::size() const {
  const Sint64 size = SDL_RWsize(_stream.get());
  // Tested before the cast, which would turn -1 into a huge length.
  if (size < 0)
    throw LoadError(_file.string() + ": cannot tell the length (" + SDL_GetError() + ")");
  return static_cast<std::size_t>(size);
}

void AssetStream::Read(void* out, std::size_t count) {
  // An empty buffer's data() may be null, so SDL is not called for it.
  if (count == 0) return;
  const std::size_t got = SDL_RWread(_stream.get(), out, 1, count);
  if (got != count)
    throw LoadError(_file.string() + ": cut short: read " + std::to_string(got) + " of " +
                    std::to_string(count) + " bytes");
}

template <typename Bytes>
Bytes AssetStream::ReadWhole(const std::filesystem::path& file) {
  AssetStream stream(file);
  // Parentheses give a length and a fill value; braces would list elements.
  Bytes bytes(stream.size(), typename Bytes::value_type{});
  stream.Read(bytes.data(), bytes.size());
  return bytes;
}

std::vector<std::uint8_t> AssetStream::ReadBytes(const std::filesystem::path& file) {
  return ReadWhole<std::vector<std::uint8_t>>(file);
}

std::string AssetStream::ReadText(const std::filesystem::path& file) {
  return ReadWhole<std::string>(file);
}

}  // namespace engine
