/*
 * Rereads the saved balance every frame and sets the text only when the digits differ from those
 * shown.
 */
#include "game/shop/cash_text.h"

#include <string>

#include "game/state/pref_keys.h"

namespace game {

void CashText::Update() {
  auto* text = GetComponent<eng::ScreenText>();
  if (!text) return;
  std::string balance = std::to_string(GetPref(keys::kEarnings));
  if (text->text != balance) text->SetText(std::move(balance));
}

SF_COMPONENT(CashText);

}  // namespace game
