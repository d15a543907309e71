/*
 * Writes the wording once, on Awake; a missing target or one without a ScreenText is passed over
 * silently.
 */
#include "game/utilities/text_override.h"

namespace game {

void TextOverride::Awake() {
  if (!target) return;
  if (auto* shown = target->GetComponent<eng::ScreenText>()) shown->SetText(text);
}

void TextOverride::Describe(eng::TypeBuilder<TextOverride>& t) {
  t.Field("target", &TextOverride::target).Field("text", &TextOverride::text);
}
SF_COMPONENT(TextOverride);

}  // namespace game
