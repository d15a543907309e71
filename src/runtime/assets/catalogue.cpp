/*
 * Loads named pictures, templates and sounds from JSON and turns sounds into clips on demand. A
 * load passes one Staged object through three steps in a fixed order: Gather files the raw entries
 * and refuses names already taken, Build resolves bases into finished descriptions, and Commit
 * moves those into the live maps. Gather and Build are const, so when they throw, the staged work
 * is dropped and the live maps have not been touched. Clip works apart from loading and keeps its
 * results in clips_ under a mutex.
 */
#include "runtime/assets/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "runtime/assets/asset_json.h"
#include "runtime/assets/synth.h"

namespace eng {

using assetjson::Where;
using nlohmann::json;

namespace {

json ReadDocument(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the file");
  // The whole file is read before parsing; an empty file gives empty text, which the parser
  // rejects, so it ends in the "not valid JSON" error.
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
}

// One entry as written, waiting for its base to be known.
struct Raw {
  json entry;
  std::string source;
  std::string path;
  bool building = false;  // met again while building: the bases form a cycle
};

// LoadFolder asks this before calling Gather, because Gather throws on a section it does not know
// and would fail on unrelated data files. One known section is enough to make the file ours, and
// its other sections are then checked strictly.
bool HasOurSections(const json& doc) {
  return doc.is_object() &&
         (doc.contains("pictures") || doc.contains("templates") || doc.contains("sounds"));
}

}  // namespace

// Everything one load brings, built apart from the live catalogue so that a
// fault anywhere leaves the catalogue untouched.
struct AssetCatalogue::Staged {
  std::map<std::string, Raw> pictures, templates, sounds;
  // Filled by Build as entries are finished, so a name found here needs no second build.
  NameMap<PictureDesc> pictureOut, templateOut;
  NameMap<SoundDesc> soundOut;
};

AssetCatalogue::AssetCatalogue() = default;
AssetCatalogue::~AssetCatalogue() = default;

void AssetCatalogue::LoadFile(const std::string& path) {
  LoadFiles({path});
}

void AssetCatalogue::LoadFiles(const std::vector<std::string>& paths) {
  Staged staged;
  for (const auto& p : paths) Gather(staged, ReadDocument(p), p);
  Build(staged);
  Commit(staged);
}

void AssetCatalogue::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code passed in, a missing path yields false instead of throwing, so it gets the
  // same message as a path that is not a folder.
  if (!fs::is_directory(folder, ec)) throw std::runtime_error(folder + ": not a folder");
  std::vector<std::string> paths;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") paths.push_back(e.path().string());
  if (ec) throw std::runtime_error(folder + ": cannot list the folder: " + ec.message());
  // Directory order is unspecified. Sorting settles which of two clashing files is reported as the
  // earlier one.
  std::sort(paths.begin(), paths.end());
  Staged staged;
  for (const auto& p : paths) {
    // A file has to be parsed before its sections can be seen, so invalid JSON in an unrelated
    // .json file still fails the whole folder.
    json doc = ReadDocument(p);
    if (HasOurSections(doc)) Gather(staged, doc, p);
  }
  Build(staged);
  Commit(staged);
}

void AssetCatalogue::LoadJson(const json& document, const std::string& sourceName) {
  Staged staged;
  Gather(staged, document, sourceName);
  Build(staged);
  Commit(staged);
}

void AssetCatalogue::Gather(Staged& staged, const json& doc, const std::string& source) const {
  Where top{&source, ""};
  if (!doc.is_object())
    top.Fail(std::string("expected an object with \"pictures\", \"templates\" or \"sounds\", "
                         "found ") +
             doc.type_name());
  for (auto& [section, entries] : doc.items()) {
    Where sw = top.Key(section);
    std::map<std::string, Raw>* target = nullptr;
    if (section == "pictures")
      target = &staged.pictures;
    else if (section == "templates")
      target = &staged.templates;
    else if (section == "sounds")
      target = &staged.sounds;
    else if (section == "comment")
      continue;
    else
      sw.Fail("unknown section (expected pictures, templates or sounds)");
    if (!entries.is_object())
      sw.Fail(std::string("expected an object of named entries, found ") + entries.type_name());
    // Sounds have names of their own: a sound may be called the same as a picture or a template.
    const bool isSound = target == &staged.sounds;
    for (auto& [name, entry] : entries.items()) {
      Where ew = sw.Key(name);
      if (name.empty()) ew.Fail("an entry needs a non-empty name");
      // Pictures and templates share one namespace, since either can be a base.
      std::string other;
      // Both the entries staged so far and the live ones are searched, so a clash is caught within
      // one file, between files of one load, and against earlier loads.
      if (isSound) {
        if (auto it = staged.sounds.find(name); it != staged.sounds.end())
          other = it->second.source;
        else if (auto s = soundSource_.find(name); s != soundSource_.end())
          other = s->second;
      } else {
        if (auto it = staged.pictures.find(name); it != staged.pictures.end())
          other = it->second.source;
        else if (auto t = staged.templates.find(name); t != staged.templates.end())
          other = t->second.source;
        else if (auto s = pictureSource_.find(name); s != pictureSource_.end())
          other = s->second;
      }
      if (!other.empty()) ew.Fail("\"" + name + "\" is already defined in " + other);
      (*target)[name] = Raw{entry, source, ew.path};
    }
  }
}

namespace {

// Resolves the entries of one kind by recursion, following each base before the entry that names
// it. Declaration order in the files therefore does not matter, and a base shared by several
// entries is built once.
template <class Desc>
struct Builder {
  std::map<std::string, Raw>* primary;
  std::map<std::string, Raw>* secondary;  // templates, for pictures
  AssetCatalogue::NameMap<Desc>* primaryOut;
  AssetCatalogue::NameMap<Desc>* secondaryOut;
  const AssetCatalogue::NameMap<Desc>* live;
  const AssetCatalogue::NameMap<Desc>* liveSecondary;
  void (*apply)(const json&, const Where&, Desc&);

  // `out` must be the output map paired with the raw map that holds `raw`, or the check for
  // finished entries looks in the wrong place. The returned reference survives later insertions,
  // since the map holds pointers to the descriptions.
  const Desc& Build(const std::string& name, Raw& raw, AssetCatalogue::NameMap<Desc>& out) {
    if (auto it = out.find(name); it != out.end()) return *it->second;
    Where w{&raw.source, raw.path};
    if (!raw.entry.is_object())
      w.Fail(std::string("expected an object, found ") + raw.entry.type_name());
    auto desc = std::make_unique<Desc>();
    if (auto b = raw.entry.find("base"); b != raw.entry.end()) {
      Where bw = w.Key("base");
      if (!b->is_string()) bw.Fail(std::string("expected a name, found ") + b->type_name());
      *desc = Base(b->get<std::string>(), raw, bw);
    }
    // Applied after the base has been copied in, so that the copy cannot overwrite what the entry
    // sets itself. The name comes last, as the copy also brought the base's name.
    apply(raw.entry, w, *desc);
    desc->name = name;
    raw.building = false;
    return *(out[name] = std::move(desc));
  }

  // Returns a copy, so changes made by the entry never reach its base. The mark set here exposes
  // cycles: if A has base B and B has base A, building A marks A, building B marks B, and B's
  // lookup of A finds the mark and fails at B's "base".
  Desc Base(const std::string& base, Raw& raw, const Where& bw) {
    raw.building = true;
    for (auto [map, outMap] :
         {std::pair{primary, primaryOut}, std::pair{secondary, secondaryOut}}) {
      if (!map) continue;
      if (auto it = map->find(base); it != map->end()) {
        if (it->second.building) bw.Fail("base \"" + base + "\" leads back to this entry");
        return Build(base, it->second, *outMap);
      }
    }
    // Live entries are already finished and can be copied as they are. The secondary maps are null
    // for sounds, hence the null checks here and above.
    for (auto* m : {live, liveSecondary})
      if (m)
        if (auto it = m->find(base); it != m->end()) return *it->second;
    bw.Fail("unknown base \"" + base + "\"");
  }
};

}  // namespace

void AssetCatalogue::Build(Staged& s) const {
  Builder<PictureDesc> pictures{&s.pictures, &s.templates, &s.pictureOut,           &s.templateOut,
                                &pictures_,  &templates_,  &assetjson::ApplyPicture};
  // A template may have a picture as its base and the other way round, so this loop can already
  // finish some pictures; the next loop then finds them done.
  for (auto& [name, raw] : s.templates) pictures.Build(name, raw, s.templateOut);
  for (auto& [name, raw] : s.pictures) pictures.Build(name, raw, s.pictureOut);
  Builder<SoundDesc> sounds{&s.sounds, nullptr, &s.soundOut,           nullptr,
                            &sounds_,  nullptr, &assetjson::ApplySound};
  for (auto& [name, raw] : s.sounds) {
    const SoundDesc& d = sounds.Build(name, raw, s.soundOut);
    // Checked only after the base is merged in, because an entry may get part of its values from
    // there.
    assetjson::CheckSound(d, Where{&raw.source, raw.path});
  }
}

// Gather refused names that are already live, so these assignments add entries and do not replace
// any; that is what keeps pointers handed out earlier valid.
void AssetCatalogue::Commit(Staged& s) {
  // Nothing below can fail in a way a data file causes.
  for (auto& [name, d] : s.pictureOut) {
    pictureSource_[name] = s.pictures[name].source;
    pictures_[name] = std::move(d);
  }
  for (auto& [name, d] : s.templateOut) {
    pictureSource_[name] = s.templates[name].source;
    templates_[name] = std::move(d);
  }
  for (auto& [name, d] : s.soundOut) {
    soundSource_[name] = s.sounds[name].source;
    sounds_[name] = std::move(d);
  }
}

const PictureDesc* AssetCatalogue::Picture(std::string_view name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : it->second.get();
}

const SoundDesc* AssetCatalogue::SoundInfo(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second.get();
}

// The mutex guards clips_ alone. sounds_ is read without it, so no load may run while another
// thread asks for clips.
const SoundClip* AssetCatalogue::Clip(std::string_view name) {
  {
    std::lock_guard lock(clipMutex_);
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  }
  const SoundDesc* desc = SoundInfo(name);
  if (!desc) return nullptr;
  // Made outside the lock, so that a sound the game wants now does not wait
  // for the music being made ahead on another thread; should two threads
  // make the same one, the first to finish keeps it.
  auto clip = std::make_unique<SoundClip>(Synthesize(*desc));
  clip->name = desc->name;
  std::lock_guard lock(clipMutex_);
  // try_emplace leaves an existing entry in place, so a thread that finishes second drops its own
  // clip and returns the stored one.
  return clips_.try_emplace(desc->name, std::move(clip)).first->second.get();
}

// Clips already made are just looked up, so calling this again synthesizes nothing new.
void AssetCatalogue::SynthesizeAll() {
  for (const auto& name : SoundNames()) Clip(name);
}

namespace {
template <class Map>
std::vector<std::string> SortedNames(const Map& m) {
  std::vector<std::string> names;
  names.reserve(m.size());
  for (const auto& [name, d] : m) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

std::vector<std::string> AssetCatalogue::PictureNames() const {
  return SortedNames(pictures_);
}
std::vector<std::string> AssetCatalogue::SoundNames() const {
  return SortedNames(sounds_);
}

}  // namespace eng
