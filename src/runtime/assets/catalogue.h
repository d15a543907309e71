// Every picture and sound the game knows by name, read from JSON data files.
// Pictures stay descriptions (the renderer rasterizes them at the size it
// needs); sounds are synthesized the first time they are asked for.
#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/assets/assets.h"

namespace eng {

class AssetCatalogue {
 public:
  AssetCatalogue();
  ~AssetCatalogue();
  AssetCatalogue(const AssetCatalogue&) = delete;
  AssetCatalogue& operator=(const AssetCatalogue&) = delete;

  // Each load is all or nothing: a file with any fault throws
  // std::runtime_error naming the file, the JSON path and the fault, and the
  // catalogue keeps exactly what it had. A picture's or sound's "base" may
  // name an entry of the same load or of an earlier one.
  void LoadFile(const std::string& path);
  void LoadFiles(const std::vector<std::string>& paths);
  // Every *.json of the folder (sorted by name) that has a "pictures",
  // "templates" or "sounds" section; other data files there are left alone.
  void LoadFolder(const std::string& folder);
  void LoadJson(const nlohmann::json& document, const std::string& sourceName);

  // Pointers stay valid for the catalogue's lifetime; nullptr when absent.
  const PictureDesc* Picture(std::string_view name) const;
  const SoundDesc* SoundInfo(std::string_view name) const;
  // Synthesized on first use and kept; nullptr for an unknown sound.
  const SoundClip* Clip(std::string_view name);
  void SynthesizeAll();

  bool HasPicture(std::string_view name) const { return Picture(name) != nullptr; }
  bool HasSound(std::string_view name) const { return SoundInfo(name) != nullptr; }
  std::vector<std::string> PictureNames() const;  // sorted
  std::vector<std::string> SoundNames() const;    // sorted

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using NameMap = std::unordered_map<std::string, std::unique_ptr<T>, NameHash, std::equal_to<>>;

 private:
  struct Staged;
  void Gather(Staged& staged, const nlohmann::json& document, const std::string& source) const;
  void Build(Staged& staged) const;
  void Commit(Staged& staged);

  NameMap<PictureDesc> pictures_;
  NameMap<PictureDesc> templates_;  // usable as a base, never shown
  NameMap<SoundDesc> sounds_;
  std::unordered_map<std::string, std::string> pictureSource_, soundSource_;  // for messages
  NameMap<SoundClip> clips_;
  std::mutex clipMutex_;
};

}  // namespace eng
