// What the game did that a test wants to see afterwards: sounds played,
// addresses opened, log lines, and the last immediate-mode GUI pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace eng {

struct SoundRecord {
  long frame = 0;
  std::string objectPath;  // "" for clips played at a point
  std::string sound;
  float volume = 0;
};

// A message sent by name to an active object (kept while a test asks for them).
struct MessageRecord {
  long frame = 0;
  uint64_t object = 0;  // the object's id
  std::string name;
};

struct GuiRecord {
  enum class Kind { Label, Button, Texture, Box } kind = Kind::Label;
  Rect rect;         // as the component gave it, before the GUI matrix and groups
  std::string text;  // label or button text; picture name for textures
  std::string component;
};

struct Journal {
  std::vector<SoundRecord> sounds;
  std::vector<std::pair<long, std::string>> urls;
  std::vector<std::pair<long, std::string>> logs;
  std::vector<MessageRecord> messages;
  bool recordMessages = false;  // off in play: a touch sends several messages every physics step
  // Sounds, addresses and log lines are kept only while a script or a test
  // reads them: in play nothing does, and a long session must not grow.
  bool recordHistory = false;
  std::vector<GuiRecord> lastGui;  // the last complete GUI frame
  std::vector<GuiRecord> gui;      // the frame being drawn
  size_t maxEntries = 20000;

  void Trim() {
    auto trim = [this](auto& v) {
      if (v.size() > maxEntries) v.erase(v.begin(), v.begin() + long(v.size() - maxEntries / 2));
    };
    trim(sounds);
    trim(urls);
    trim(logs);
    trim(messages);
  }
};

}  // namespace eng
